#pragma once

// The registry, shared by every process on the root. Names match without regard to case, and a leading backslash
// makes no difference. Any thread may call. A new registry starts with the values in the image's \Windows\Registry.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/Types.h"

/// REG_DWORD, REG_SZ or REG_BINARY.
using RegistryValue = std::variant<DWORD, std::u16string, std::vector<BYTE>>;

/// Names a key. It holds nothing open, so it is copied freely and never closed.
struct HKEY {
    std::u16string path;
    bool operator==(const HKEY&) const = default;
};

inline const HKEY HKEY_LOCAL_MACHINE{u"HKLM"};
inline const HKEY HKEY_CURRENT_USER{u"HKCU"};

/// Nothing when the key does not exist.
std::optional<HKEY> RegOpenKeyExW(const HKEY& parent, std::u16string_view subKey);

/// Opens the key, making it and its parents where they are missing.
std::optional<HKEY> RegCreateKeyExW(const HKEY& parent, std::u16string_view subKey);

/// Deletes the key with all that lies under it.
bool RegDeleteKeyW(const HKEY& parent, std::u16string_view subKey);

std::optional<RegistryValue> RegQueryValueExW(const HKEY& key, std::u16string_view name);
bool RegSetValueExW(const HKEY& key, std::u16string_view name, const RegistryValue& value);
bool RegDeleteValueW(const HKEY& key, std::u16string_view name);

std::vector<std::u16string> RegEnumKeys(const HKEY& key);
std::vector<std::pair<std::u16string, RegistryValue>> RegEnumValues(const HKEY& key);

/// One value in one call. Nothing when it is missing or of another type.
std::optional<DWORD> RegistryGetDWORD(const HKEY& root, std::u16string_view subKey, std::u16string_view name);
std::optional<std::u16string> RegistryGetString(const HKEY& root, std::u16string_view subKey, std::u16string_view name);

/// Makes the key where it is missing.
bool RegistrySetValue(const HKEY& root, std::u16string_view subKey, std::u16string_view name,
                      const RegistryValue& value);
