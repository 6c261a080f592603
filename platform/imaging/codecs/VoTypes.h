#pragma once

#include <array>

#include "platform/graphics/Geometry.h"

using VoResult = DWORD;
inline constexpr VoResult VORC_OK = 0;
inline constexpr VoResult VORC_INVALID_ARGUMENT = 0x80000004;
inline constexpr VoResult VORC_WRONG_STATE = 0x80000006;
inline constexpr VoResult VORC_FAILED = 0x80000007;
/// The output buffer is full and there is more to come.
inline constexpr VoResult VORC_JPEG_MORE_OUTPUT = 0x82400009;

/// YUV is that of JPEG files, with the full range of 0 to 255. Packed types are named by the order of their bytes, and
/// four of them go by a second number. Where chroma is halved, that side of a picture must be even.
enum class VoColorType {
    Yuv444Planar = 0,
    Yuv422Planar = 1,
    Yuv420Planar = 3,
    Yuyv = 6,
    Yvyu = 7,
    Uyvy = 8,
    Vyuy = 9,
    Yuv444Packed = 10,
    Yuv420Packed = 11,  ///< the luma plane, then pairs of V and U
    Yuyv2 = 14,
    Yvyu2 = 15,
    Uyvy2 = 16,
    Vyuy2 = 17,
    Rgb565 = 30,
    Rgb555 = 31,
    Bgr24 = 32,
    RgbPlanar = 34,
};

/// Where a picture lies. Strides are in bytes; planes that its type does not use are null.
struct VoImage {
    std::array<const BYTE*, 3> planes;
    std::array<int, 3> strides;
    VoColorType type;
};
