#include "platform/imaging/Codecs.h"

namespace {

/// Seven bits a byte, highest first; the top bit says that more follow.
LONG TakeNumber(std::span<const BYTE>& bytes) {
    LONG number = 0;
    while (!bytes.empty()) {
        const BYTE piece = bytes.front();
        bytes = bytes.subspan(1);
        number = number << 7 | (piece & 0x7F);
        if (number > Picture::kMaxSide)
            throw KitError{KitStatus::TooLarge};
        if (!(piece & 0x80))
            return number;
    }
    throw KitError{KitStatus::Corrupt};
}

}  // namespace

Raster DecodeWbmp(std::span<const BYTE> bytes) {
    // Type 0, without extension headers, is the only kind there is: a bit for each pixel, set for white.
    if (bytes.size() < 2 || bytes[0] != 0 || bytes[1] != 0)
        throw KitError{KitStatus::Corrupt};
    bytes = bytes.subspan(2);
    const LONG width = TakeNumber(bytes);
    const LONG height = TakeNumber(bytes);
    if (!FitsInMemory(width, height))
        throw KitError{KitStatus::TooLarge};
    const std::size_t pitch = (width + 7) / 8;
    if (width == 0 || height == 0 || bytes.size() < pitch * height)
        throw KitError{KitStatus::Corrupt};

    Raster raster({width, height});
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            if (bytes[y * pitch + x / 8] & 0x80 >> x % 8)
                raster.Set(x, y, RGB(255, 255, 255));
        }
    }
    return raster;
}
