#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Registry.h"
#include "ui/util/StringList.h"

/// A registry key. The reading calls open it when need be; the deleting calls need it open.
class RegKey {
public:
    /// An empty path names the root itself.
    explicit RegKey(HKEY root, std::u16string_view subKey = {});

    bool Open();
    bool Create();

    /// Nothing when the key cannot be opened.
    std::optional<StringList> EnumSubKeys();

    /// The fallback stands in for a value that is missing or of another type.
    std::u16string GetString(std::u16string_view name, std::u16string_view fallback = {});
    DWORD GetDWORD(std::u16string_view name, DWORD fallback);

    bool DeleteValue(std::u16string_view name);
    bool DeleteKey();

private:
    HKEY m_root;
    std::u16string m_subKey;
    std::optional<HKEY> m_key;
};
