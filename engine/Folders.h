#pragma once

#include <string_view>

inline constexpr std::u16string_view kDataFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\";
inline constexpr std::u16string_view kVoicesFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\voices\\";
inline constexpr std::u16string_view kPhotosFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\thumbnails\\";
/// Where the new files of places wait until their write is done: empty but while one runs, or after one was cut short.
inline constexpr std::u16string_view kWaitingFolder = u"\\Application Data\\Velmo\\VelmoVestiga\\waiting\\";
inline constexpr std::u16string_view kTemporaryFolder = u"\\Temp\\";
