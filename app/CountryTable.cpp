/*
 * Finds the name of a country in a text table with one "code;name" line for each entry. TablePath
 * picks the file for the user's language or else the one for 0409, ReadTable turns its bytes into
 * text, and the lookup goes through the lines. The file is read anew at each call.
 */
#include "app/CountryTable.h"

#include "platform/base/Debug.h"
#include "platform/base/Files.h"
#include "platform/base/Locale.h"

namespace {

constexpr WCHAR kTableFolder[] = u"\\Windows\\";
constexpr std::size_t kMaxTableBytes = 1 << 20;
constexpr std::size_t kByteOrderMarkBytes = 2;

std::u16string TablePath() {
    std::u16string path = Format(u"%sZR_%04x_MccTable.txt", kTableFolder, GetUserDefaultUILanguage());
    if (GetFileAttributesW(path)) {
        OutputDebugStringW(u"Read Selected Language MCC Table\n");
        return path;
    }
    OutputDebugStringW(u"Read Default MCC Table => 0409\n");
    return Format(u"%sZR_0409_MccTable.txt", kTableFolder);
}

std::u16string ReadTable(std::u16string_view path) {
    OutputDebugStringW(u"Read MCC Table Start\n");
    std::u16string text;
    if (const auto bytes = ReadWholeFile(path, kMaxTableBytes)) {
        // Skips the byte order mark unchecked, then joins pairs with the low byte first. An odd
        // last byte is dropped.
        for (std::size_t i = kByteOrderMarkBytes; i + 1 < bytes->size(); i += 2)
            text += WCHAR((*bytes)[i] | (*bytes)[i + 1] << 8);
    }
    return text;
}

}  // namespace

std::optional<std::u16string> ReadCountryNameByMCC(DWORD mobileCountryCode) {
    const std::u16string table = ReadTable(TablePath());
    std::optional<std::u16string> name;
    for (const std::u16string_view line : SplitText(table, u'\n')) {
        const auto fields = SplitText(line.substr(0, line.find(u'\r')), u';');
        // The search goes on after a match, so the last matching line with a name wins.
        if (fields.size() >= 2 && !fields[1].empty() && ParseUnsigned(fields[0]) == mobileCountryCode)
            name = CutText(fields[1], MAX_PATH - 1);
    }
    return name;
}
