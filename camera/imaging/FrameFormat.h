/*
 * Lists the frame layouts and turns, with the pixel arithmetic that sizes frame buffers.
 */
#pragma once

#include "platform/graphics/Geometry.h"

/// The layouts in which a driver can deliver frames.
enum class FrameFormat : DWORD {
    Yuv420Packed = 0x10001,
    Yuyv2 = 0x10002,
    Yuv444Packed = 0x10004,
    Rgb565 = 0x10008,
    Rgb24 = 0x10010,
    Yuv420Planar = 0x20001,
    Yvyu2 = 0x20002,
    Yuyv = 0x40002,
    Rgb555 = 0x40008,
    Yvyu = 0x80002,
    Uyvy = 0x100002,
    Yuv444Planar = 0x100004,
    Uyvy2 = 0x200002,
    Vyuy = 0x400002,
    Vyuy2 = 0x800002,
    Yuv422Planar = 0x1000002,
};

enum class FrameRotation { None, Clockwise, Anticlockwise, Half };

// The cast comes before the multiplication, so the product is formed in std::size_t and not in
// LONG.
constexpr std::size_t PixelCount(SIZE size) {
    return std::size_t(size.cx) * size.cy;
}

// Each chroma plane is rounded down by itself: 6 pixels give 6 + 2 * 1 = 8 bytes, not 9.
constexpr std::size_t Yuv420Length(SIZE size) {
    return PixelCount(size) + 2 * (PixelCount(size) / 4);
}

/// The size after a quarter turn.
constexpr SIZE Turned(SIZE size) {
    return {size.cy, size.cx};
}
