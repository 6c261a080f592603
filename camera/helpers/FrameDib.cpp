#include "camera/helpers/FrameDib.h"

#include <utility>

namespace CamGFunc {

bool CreateFrameDib(SIZE size, FrameDib& dib, int depth, DibContents contents) {
    constexpr int kWidthUnit = 4;
    if (size.cx <= 0 || size.cy <= 0 || (depth != 15 && depth != 16 && depth != 24))
        return false;
    const WORD bitsPerPixel = depth == 24 ? 24 : 16;
    const int extra = (kWidthUnit - size.cx % kWidthUnit) % kWidthUnit;
    const LONG width = size.cx + extra;

    auto pixels = GetObject(dib.bitmap.get());
    if (!pixels || pixels->bmWidth != width || pixels->bmHeight != size.cy || pixels->bmBitsPixel != bitsPerPixel) {
        dib = {UniqueBitmap(CreateDIBSection({width, -size.cy, bitsPerPixel}))};
        pixels = GetObject(dib.bitmap.get());
    }
    if (!pixels)
        return false;

    dib.bits = {pixels->Row(0), std::size_t(pixels->bmWidthBytes) * size.cy};
    dib.rowExtra = extra;
    if (contents == DibContents::Clear)
        std::ranges::fill(dib.bits, 0);
    return true;
}

bool FreeFrameDib(FrameDib& dib) {
    return std::exchange(dib, {}).bitmap != nullptr;
}

}  // namespace CamGFunc
