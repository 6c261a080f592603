// Vestiga_ParserConfigFile [\PATH]: loads the records of a text file into the journal's store.

#include "importer/Report.h"
#include "importer/TxtParser.h"
#include "platform/base/Processes.h"

namespace {

/// The last argument that begins with a backslash.
std::u16string InputPath(const std::vector<std::u16string>& arguments) {
    std::u16string path = u"\\Windows\\vestiga_config.txt";
    for (const std::u16string& argument : arguments) {
        if (argument.starts_with(u'\\'))
            path = argument;
    }
    return path;
}

void Import(std::u16string_view path) {
    TxtParser parser;
    if (parser.ReadFile(path))
        parser.ParseFile();
}

}  // namespace

int main(int argc, char** argv) {
    Report(u"_tmain: Start .");
    Import(InputPath(SplitCommandLine(CommandLineFromArguments(argc, argv))));
    Report(u"_tmain: Finished .");
    return 0;
}
