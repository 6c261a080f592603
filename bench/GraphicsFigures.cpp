/*
 * Compares a full-screen BitBlt between two bitmaps with a memcpy of the same rows.
 */
#include <cstring>

#include "bench/Figure.h"
#include "platform/graphics/Gdi.h"

namespace {

constexpr int kWidth = 240, kHeight = 320;
constexpr int kRounds = 2001;

struct Screen {
    Screen() { SelectObject(dc.get(), bitmap.get()); }

    UniqueBitmap bitmap{CreateCompatibleBitmap(nullptr, kWidth, kHeight)};
    BITMAP pixels = *GetObject(bitmap.get());
    // After the bitmap, so that the context is released first, while the bitmap selected into it
    // still exists.
    UniqueDC dc{CreateCompatibleDC(nullptr)};
};

}  // namespace

FIGURE(FullScreenBlit) {
    const Screen from, to;
    const double blit =
        MedianSeconds(kRounds, [&] { BitBlt(to.dc.get(), 0, 0, kWidth, kHeight, from.dc.get(), 0, 0); });
    const double copy = MedianSeconds(kRounds, [&] {
        std::memcpy(to.pixels.bmBits, from.pixels.bmBits, kHeight * from.pixels.bmWidthBytes);
        // Keeps the compiler from dropping a copy that nothing reads.
        benchmark::ClobberMemory();
    });
    ReportRatio(state, blit, copy, 2, "memcpy of the same bytes");
}
