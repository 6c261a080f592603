// Stands in for a navigation program: hands the destination to the desktop's map.

#include "platform/base/Format.h"
#include "platform/base/Host.h"

int main(int argc, char** argv) {
    const std::vector<std::u16string> words = SplitCommandLine(CommandLineFromArguments(argc, argv));
    if (words.size() < 3 || words[0] != u"AppRunNaviTo")
        return 0;
    const double longitude = ParseLong(words[1]) / 1e6, latitude = ParseLong(words[2]) / 1e6;
    return host::OpenAddress(ToUtf8(Format(u"geo:%.6f,%.6f", latitude, longitude))) ? 0 : 1;
}
