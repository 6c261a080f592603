/*
 * Reads the registry's defaults from the image's .reg files. ReadRegistryDefaults passes each file
 * that it can read to Parse, which appends its entries to one common list in the order of the
 * lines.
 */
#include "platform/base/RegistryDefaults.h"

#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kLargestFile = 1 << 20;

bool IsEnclosed(std::u16string_view text, WCHAR first, WCHAR last) {
    // The length check keeps a lone quote from counting as both ends, and Inside relies on it for
    // its subtraction.
    return text.size() >= 2 && text.front() == first && text.back() == last;
}

std::u16string Inside(std::u16string_view enclosed) {
    return std::u16string(enclosed.substr(1, enclosed.size() - 2));
}

RegistryValue ParseValue(std::u16string_view text) {
    if (IsEnclosed(text, u'"', u'"'))
        return Inside(text);
    // Whatever has no quotes is taken for a number.
    return ParseUnsigned(text, text.starts_with(u"0x") ? 16 : 10);
}

void Parse(std::u16string_view text, std::vector<RegistryDefault>& defaults) {
    std::u16string key;
    for (std::u16string_view line : SplitText(text, u'\n')) {
        line = TrimText(line);
        // The first "=" divides the line, so a text may contain more of them.
        const std::size_t equals = line.find(u'=');
        if (IsEnclosed(line, u'[', u']')) {
            key = Inside(line);
            // The header is an entry of its own, so a key without values is made too. Value lines
            // before the first header are dropped.
            defaults.push_back({key});
        } else if (!line.starts_with(u'#') && equals != line.npos && !key.empty()) {
            const std::u16string_view name = TrimText(line.substr(0, equals));
            defaults.push_back({key, IsEnclosed(name, u'"', u'"') ? Inside(name) : std::u16string(name),
                                ParseValue(TrimText(line.substr(equals + 1)))});
        }
    }
}

}  // namespace

std::vector<RegistryDefault> ReadRegistryDefaults() {
    const std::u16string folder = u"\\Windows\\Registry\\";
    std::vector<RegistryDefault> defaults;
    for (const FileInfo& file : FindFiles(folder + u"*.reg")) {
        if (const auto bytes = ReadWholeFile(folder + file.name, kLargestFile))
            Parse(ToUtf16(std::string(bytes->begin(), bytes->end())), defaults);
    }
    return defaults;
}
