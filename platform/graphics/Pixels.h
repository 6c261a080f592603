/*
 * Lets one pixel loop serve 16 and 24 bit bitmaps: WithFormat picks the pixel type once per call,
 * and the loop is compiled for each type. Nothing here clips, so an area must already lie inside
 * the bitmap. Colors travel as COLORREF and are converted by the pixel types.
 */
#pragma once

// The two pixel formats, for code that is written once for both.

#include <algorithm>

#include "platform/graphics/Gdi.h"

struct Pixel16 {
    WORD bits;

    static Pixel16 From(COLORREF color) { return {ToRgb565(color)}; }
    COLORREF Color() const { return FromRgb565(bits); }
    bool operator==(const Pixel16&) const = default;
};

struct Pixel24 {
    BYTE blue, green, red;

    static constexpr Pixel24 From(COLORREF color) { return {GetBValue(color), GetGValue(color), GetRValue(color)}; }
    COLORREF Color() const { return RGB(red, green, blue); }
    bool operator==(const Pixel24&) const = default;
};
// Row pointers step through the bitmap by these sizes, so padding would shift each pixel after the
// first.
static_assert(sizeof(Pixel16) == 2 && sizeof(Pixel24) == 3);

/// Calls `work` with a pixel of the bitmap's format.
void WithFormat(const BITMAP& bitmap, auto work) {
    if (bitmap.bmBitsPixel == 16)
        work(Pixel16{});
    else
        work(Pixel24{});
}

inline RECT Bounds(const BITMAP& bitmap) {
    return {0, 0, bitmap.bmWidth, bitmap.bmHeight};
}

inline constexpr int kOpaque = 255;

// `opacity` runs from 0, all `below`, to kOpaque, all `above`. Adding half the divisor rounds to
// the nearest: 100 to 200 at 51 gives (20400 + 10200 + 127) / 255 = 120.
inline COLORREF Mix(COLORREF below, COLORREF above, int opacity) {
    const auto mix = [=](int from, int to) {
        return BYTE((from * (kOpaque - opacity) + to * opacity + kOpaque / 2) / kOpaque);
    };
    return RGB(mix(GetRValue(below), GetRValue(above)), mix(GetGValue(below), GetGValue(above)),
               mix(GetBValue(below), GetBValue(above)));
}

inline void FillPixels(const BITMAP& bitmap, const RECT& area, COLORREF color) {
    WithFormat(bitmap, [&]<typename Pixel>(Pixel) {
        if (area.IsEmpty())
            return;
        // The color is converted once, for the top row; the rows below are copies of it.
        Pixel* first = bitmap.Row<Pixel>(area.top) + area.left;
        std::fill_n(first, area.Width(), Pixel::From(color));
        for (LONG y = area.top + 1; y < area.bottom; ++y)
            std::copy_n(first, area.Width(), bitmap.Row<Pixel>(y) + area.left);
    });
}

/// Replaces each pixel of the area with what `shade(x, y, color)` answers for it.
void ShadePixels(const BITMAP& bitmap, const RECT& area, auto shade) {
    WithFormat(bitmap, [&]<typename Pixel>(Pixel) {
        for (LONG y = area.top; y < area.bottom; ++y) {
            Pixel* row = bitmap.Row<Pixel>(y);
            for (LONG x = area.left; x < area.right; ++x)
                row[x] = Pixel::From(shade(x, y, row[x].Color()));
        }
    });
}
