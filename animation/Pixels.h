#pragma once

// Work on RGB565 pixels. Every operation is clipped to the images that it touches.

#include "platform/graphics/Geometry.h"

inline constexpr int kOpaque = 255;

/// Pixels that someone else owns, top row first.
struct Image {
    WORD* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = width;  ///< in pixels

    RECT Bounds() const { return {0, 0, width, height}; }
    WORD* Row(int y) const { return pixels + std::ptrdiff_t{y} * stride; }
};

/// Each channel of the result is (a x weightA + b x weightB) / 256.
constexpr WORD Mix(WORD a, int weightA, WORD b, int weightB) {
    const auto channel = [&](int mask) { return ((a & mask) * weightA + (b & mask) * weightB) >> 8 & mask; };
    return WORD(channel(0xF800) | channel(0x07E0) | channel(0x001F));
}

constexpr WORD Blend(WORD source, WORD destination, int alpha) {
    if (alpha == 0 || alpha == kOpaque)
        return alpha == 0 ? destination : source;
    return Mix(source, alpha, destination, kOpaque - alpha);
}

void Clear(const Image& image);

/// Copies the area `from` of the source so that its corner lies at `to`.
void Copy(const Image& source, const RECT& from, const Image& target, POINT to);

inline void Copy(const Image& source, const Image& target) {
    Copy(source, source.Bounds(), target, {0, 0});
}

/// In the area, the target becomes `over` blended over `under`.
void BlendArea(const Image& over, const Image& under, int alpha, const Image& target, const RECT& area);

bool AreasEqual(const Image& a, const Image& b, const RECT& area);

// Nearest-neighbour resampling of the area `from` onto the area `to`.

void ScaleAndCopy(const Image& source, const RECT& from, const Image& target, const RECT& to);
void ScaleAndDarken(const Image& source, const RECT& from, const Image& target, const RECT& to, int level);
void ScaleAndBrighten(const Image& source, const RECT& from, const Image& target, const RECT& to, int level);
void ScaleAndBlend(const Image& source, const RECT& from, const Image& target, const RECT& to, int level);
