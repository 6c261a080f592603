/*
 * Gets, sets or deletes a single registry value by calling the registry functions directly. Both
 * get and delete read the value first, so a missing key or value gives the same error for either.
 */
#include <cstdio>

#include "phone/Commands.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

namespace {

struct ValueName {
    HKEY root;
    std::u16string subKey;
    std::u16string name;
};

ValueName ParseName(const std::string& key, const std::string& name) {
    const std::u16string path = ToUtf16(key);
    const std::u16string_view first = SplitText(path, u'\\').front();
    for (const HKEY& root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        // Only the root is cut off, so the subkey keeps its leading backslash: "HKCU\Software\X"
        // leaves "\Software\X".
        if (EqualNoCase(first, root.path))
            return {root, path.substr(first.size()), ToUtf16(name)};
    }
    throw CommandFailure("a key starts with HKLM\\ or HKCU\\, not \"" + key + '"');
}

RegistryValue ParseValue(const std::string& data) {
    // Digits alone make a DWORD, so 42 is stored as a number, while "-1", "0x10" and empty data
    // are stored as text. Digits beyond UINT32_MAX are still handed to ParseNumber and do not turn
    // into text.
    if (!data.empty() && data.find_first_not_of("0123456789") == data.npos)
        return ParseNumber<DWORD>(data, "a DWORD", 0, UINT32_MAX);
    return ToUtf16(data);
}

void Print(DWORD number) {
    std::printf("%u", number);
}

void Print(const std::u16string& text) {
    std::fputs(ToUtf8(text).c_str(), stdout);
}

void Print(const std::vector<BYTE>& bytes) {
    for (const BYTE byte : bytes)
        std::printf("%02x", byte);
}

}  // namespace

void commands::Registry(Arguments arguments) {
    const std::string& verb = arguments[0];
    // Four arguments go only with set and three only with get or delete, so arguments[3] exists
    // wherever it is read below.
    if (arguments.size() == 4 ? verb != "set" : verb != "get" && verb != "delete")
        throw CommandFailure("usage: phone reg get|delete KEY NAME, or phone reg set KEY NAME DATA");
    const auto [root, subKey, name] = ParseName(arguments[1], arguments[2]);
    if (verb == "set") {
        if (!RegistrySetValue(root, subKey, name, ParseValue(arguments[3])))
            throw CommandFailure("cannot write the registry");
        return;
    }

    const auto key = RegOpenKeyExW(root, subKey);
    const auto value = key ? RegQueryValueExW(*key, name) : std::nullopt;
    if (!value)
        throw CommandFailure("there is no value \"" + arguments[2] + "\" in " + arguments[1]);
    if (verb == "get") {
        // The value's type picks the Print overload; the bytes 0A FF come out as "0aff".
        std::visit([](const auto& data) { Print(data); }, *value);
        std::putchar('\n');
    } else if (!RegDeleteValueW(*key, name)) {
        throw CommandFailure("cannot write the registry");
    }
}
