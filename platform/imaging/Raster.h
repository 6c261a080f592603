#pragma once

#include <span>
#include <vector>

#include "platform/imaging/Picture.h"

/// Carries a failure from inside the kit, and through the codecs, up to the call that answers it.
struct KitError {
    KitStatus status;
};

/// Opaque pixels, top row first: red, green, blue and a spare byte that lets a pixel be worked on as one vector.
struct Raster {
    static constexpr int kPixelBytes = 4;

    explicit Raster(SIZE size) : size(size), bytes(std::size_t(size.cx) * size.cy * kPixelBytes) {}

    BYTE* At(LONG x, LONG y) { return bytes.data() + Offset(x, y); }
    const BYTE* At(LONG x, LONG y) const { return bytes.data() + Offset(x, y); }
    void Set(LONG x, LONG y, COLORREF color);

    SIZE size;
    std::vector<BYTE> bytes;

private:
    std::size_t Offset(LONG x, LONG y) const { return (std::size_t(y) * size.cx + x) * kPixelBytes; }
};

/// Whether a picture of that size may be held whole, as all but JPEGs are.
constexpr bool FitsInMemory(std::int64_t width, std::int64_t height) {
    constexpr std::int64_t kMaxPixels = 32 << 20;
    return width <= Picture::kMaxSide && height <= Picture::kMaxSide && width * height <= kMaxPixels;
}

/// Where a part of the rotated picture lies in the picture itself, whose size is `size`.
RECT Unrotated(const RECT& part, SIZE size, KitRotation rotation);

Raster Rotated(Raster raster, KitRotation rotation);

Raster UnpackRgb565(const BITMAP& bitmap);
void PackRgb565(const Raster& raster, const BITMAP& target, PixelMode mode);
