#pragma once

#include "platform/base/Registry.h"

inline constexpr std::u16string_view kServiceKey = u"SOFTWARE\\Velmo\\VelmoGeoservice";

inline std::optional<DWORD> ReadSetting(std::u16string_view name) {
    return RegistryGetDWORD(HKEY_LOCAL_MACHINE, kServiceKey, name);
}
