#pragma once

#include <span>

#include "platform/graphics/Gdi.h"

namespace CamGFunc {

/// A top-down bitmap whose width is a multiple of four pixels.
struct FrameDib {
    UniqueBitmap bitmap;
    std::span<BYTE> bits;
    int rowExtra = 0;  ///< the pixels that were added to the width
};

enum class DibContents { Keep, Clear };

/// For a depth of 15, 16 or 24. A bitmap that has the size already is used again.
bool CreateFrameDib(SIZE size, FrameDib& dib, int depth, DibContents contents);

/// False when there was no bitmap.
bool FreeFrameDib(FrameDib& dib);

}  // namespace CamGFunc
