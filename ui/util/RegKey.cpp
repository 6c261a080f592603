#include "ui/util/RegKey.h"

#include "platform/base/Text.h"

RegKey::RegKey(HKEY root, std::u16string_view subKey) : m_root(std::move(root)), m_subKey(subKey) {}

bool RegKey::Open() {
    if (!m_key)
        m_key = m_subKey.empty() ? m_root : RegOpenKeyExW(m_root, m_subKey);
    return m_key.has_value();
}

bool RegKey::Create() {
    if (!m_key)
        m_key = m_subKey.empty() ? m_root : RegCreateKeyExW(m_root, m_subKey);
    return m_key.has_value();
}

std::optional<StringList> RegKey::EnumSubKeys() {
    if (!Open())
        return std::nullopt;
    StringList names;
    for (const std::u16string& name : RegEnumKeys(*m_key))
        names.Add(name);
    return names;
}

std::u16string RegKey::GetString(std::u16string_view name, std::u16string_view fallback) {
    const std::optional value = Open() ? RegistryGetString(m_root, m_subKey, name) : std::nullopt;
    return std::u16string(value && value->size() < MAX_PATH ? *value : fallback);
}

DWORD RegKey::GetDWORD(std::u16string_view name, DWORD fallback) {
    return Open() ? RegistryGetDWORD(m_root, m_subKey, name).value_or(fallback) : fallback;
}

bool RegKey::DeleteValue(std::u16string_view name) {
    return m_key && RegDeleteValueW(*m_key, name);
}

bool RegKey::DeleteKey() {
    if (!m_key || m_subKey.empty())
        return false;
    m_key.reset();
    return RegDeleteKeyW(m_root, m_subKey);
}
