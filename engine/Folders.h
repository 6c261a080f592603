#pragma once

#include <string_view>

inline constexpr std::u16string_view kDataFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\";
inline constexpr std::u16string_view kVoicesFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\voices\\";
inline constexpr std::u16string_view kPhotosFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\thumbnails\\";
inline constexpr std::u16string_view kTemporaryFolder = u"\\Temp\\";
