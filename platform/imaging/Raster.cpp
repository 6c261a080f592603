/*
 * Turns rasters and converts them from and to 16-bit pixels. One mapping, from a rectangle in the
 * turned picture back to the unturned one, serves both crops and the turning of single pixels.
 * Packing reduces each channel with a threshold that is either fixed, for plain rounding, or
 * depends on the pixel's position, for dithering.
 */
#include "platform/imaging/Raster.h"

#include <cstring>

namespace {

/// An ordered dither: thresholds in sixteenths of a level.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
constexpr int kRoundToNearest = 8;

// The threshold decides from which fraction on a value goes up. 128 of 255 is 15.56 of 31 levels:
// threshold 8 gives (3968 + 127) / 255 = 16, threshold 0 gives 15. Even with threshold 15, 255
// stays at 31, so a channel cannot spill into its neighbour's bits.
constexpr int Quantize(int value, int highestLevel, int threshold) {
    return (value * highestLevel + threshold * 255 / 16) / 255;
}

}  // namespace

void Raster::Set(LONG x, LONG y, COLORREF color) {
    BYTE* pixel = At(x, y);
    pixel[0] = GetRValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetBValue(color);
}

// For a 4000 by 3000 picture turned clockwise, the part from (0, 0) to (100, 200) comes from (0,
// 2900) to (200, 3000), the bottom left corner.
RECT Unrotated(const RECT& part, SIZE size, KitRotation rotation) {
    switch (rotation) {
    case KitRotation::Clockwise:
        return {part.top, size.cy - part.right, part.bottom, size.cy - part.left};
    case KitRotation::CounterClockwise:
        return {size.cx - part.bottom, part.left, size.cx - part.top, part.right};
    case KitRotation::Half:
        return {size.cx - part.right, size.cy - part.bottom, size.cx - part.left, size.cy - part.top};
    case KitRotation::None:
        break;
    }
    return part;
}

Raster Rotated(Raster raster, KitRotation rotation) {
    if (rotation == KitRotation::None)
        return raster;
    // Walks the output and fetches each pixel from its place in the source, so every output pixel
    // is written once.
    Raster turned(Rotated(raster.size, rotation));
    for (LONG y = 0; y < turned.size.cy; ++y) {
        for (LONG x = 0; x < turned.size.cx; ++x) {
            const RECT from = Unrotated(RECT::At(x, y, 1, 1), raster.size, rotation);
            std::memcpy(turned.At(x, y), raster.At(from.left, from.top), Raster::kPixelBytes);
        }
    }
    return turned;
}

Raster UnpackRgb565(const BITMAP& bitmap) {
    Raster raster({bitmap.bmWidth, bitmap.bmHeight});
    for (LONG y = 0; y < raster.size.cy; ++y) {
        const WORD* row = bitmap.Row<WORD>(y);
        for (LONG x = 0; x < raster.size.cx; ++x)
            raster.Set(x, y, FromRgb565(row[x]));
    }
    return raster;
}

void PackRgb565(const Raster& raster, const BITMAP& target, PixelMode mode) {
    for (LONG y = 0; y < raster.size.cy; ++y) {
        WORD* row = target.Row<WORD>(y);
        for (LONG x = 0; x < raster.size.cx; ++x) {
            const BYTE* pixel = raster.At(x, y);
            const int threshold = mode == PixelMode::Rgb565Dithered ? kBayer[y % 4][x % 4] : kRoundToNearest;
            row[x] = WORD(Quantize(pixel[0], 31, threshold) << 11 | Quantize(pixel[1], 63, threshold) << 5 |
                          Quantize(pixel[2], 31, threshold));
        }
    }
}
