// peghelp.exe file:Page.htm#anchor hands a help page of \Windows to the desktop's browser.

#include <cstdlib>

#include "platform/base/Debug.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"

namespace {

constexpr std::u16string_view kScheme = u"file:";

// Turns "file:Page.htm#top" into the address of \Windows\Page.htm on the host, followed by "#top".
// Nothing if the scheme or the ending is different, or the page cannot be found.
std::optional<std::string> AddressOf(std::u16string_view request) {
    if (!request.starts_with(kScheme))
        return std::nullopt;
    const auto parts = SplitText(request.substr(kScheme.size()), u'#');
    // Just the file name is kept, so folders in the request have no effect.
    const std::u16string page = Format(u"\\Windows\\%s", PathFileName(parts.front()));
    const auto file = host::PathForReading(page);
    if (!page.ends_with(u".htm") || !file)
        return std::nullopt;
    // Page and anchor are encoded separately, so that the "#" between them stays a separator.
    const std::string address = "file://" + PercentEncode(ToUtf16(file->native()), "/");
    return parts.size() > 1 ? address + '#' + PercentEncode(parts[1]) : address;
}

}  // namespace

int main(int argc, char** argv) {
    const std::u16string request = CommandLineFromArguments(argc, argv);
    if (const auto address = AddressOf(request); address && host::OpenAddress(*address))
        return EXIT_SUCCESS;
    NKDbgPrintfW(u"peghelp: cannot show \"%s\"\n", request);
    return EXIT_FAILURE;
}
