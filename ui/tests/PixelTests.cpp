/*
 * Checks the blending, tinting and compositing routines on tiny bitmaps, and masked drawing on a
 * canvas. Most tests fill the inputs with a single colour, run one routine and read one pixel of
 * the output. The 16-bit and 24-bit versions get the same inputs but need separate expected
 * values, because 16-bit channels are rounded to 5 or 6 bits. A weight runs from 0 to 32, an alpha
 * from 0 to 255.
 */
#include <gtest/gtest.h>

#include "ui/tests/Canvas.h"
#include "ui/tests/TestSkin.h"

namespace {

// Three pixels take 6 bytes at 16 bits and 9 at 24, which row padding makes 8 and 12. A routine
// that mistakes the row length goes wrong in the second row, the one Pixel reads.
constexpr RECT kRegion{0, 0, 3, 2};
constexpr COLORREF kGrey = RGB(128, 128, 128);

UniqueBitmap Filled(int depth, COLORREF color) {
    UniqueBitmap bitmap = CreateDibSection(kRegion.right, kRegion.bottom, RowOrder::BottomUp, depth);
    FillSolidRect(BitmapDC(bitmap.get()), kRegion, color);
    return bitmap;
}

/// The last pixel: RGB565 or a COLORREF, by the bitmap's depth.
DWORD Pixel(const UniqueBitmap& bitmap) {
    const BITMAP info = *GetObject(bitmap.get());
    // The third pixel of the second row at three bytes each, stored as blue, green, red; RGB turns
    // them round.
    const BYTE* bytes = info.Row(1) + 2 * 3;
    return info.bmBitsPixel == 16 ? info.Row<WORD>(1)[2] : RGB(bytes[2], bytes[1], bytes[0]);
}

}  // namespace

TEST(Pixels, BlendEachChannelByTheWeight) {
    // Half of 31 and 63, rounded down, is 15 and 31, which packs to 0x7BEF. At 32 the first colour
    // remains, at 0 the second.
    EXPECT_EQ(BlendRgb565(0xFFFF, 0, 16), 0x7BEF);
    EXPECT_EQ(BlendRgb565(0xF800, 0x07FF, 32), 0xF800);
    EXPECT_EQ(BlendRgb565(0xF800, 0x07FF, 0), 0x07FF);
}

TEST(Pixels, TakeASmallColourAsAPixelButAnAreaIsTintedByItsColorref) {
    const UniqueBitmap black = Filled(16, kBlack);
    UniqueBitmap out;
    // 0x0000FF fits in 16 bits and is taken as a finished pixel, although as a COLORREF it would
    // be red. kBlue is 0xFF0000, too large for a pixel, and so is converted to 0x001F.
    ASSERT_EQ(TintDib565(0x0000FF, kFullWeight, black.get(), kRegion, out), S_OK);
    EXPECT_EQ(Pixel(out), 0x00FF);
    ASSERT_EQ(TintDib565(kBlue, kFullWeight, black.get(), kRegion, out), S_OK);
    EXPECT_EQ(Pixel(out), 0x001F);

    const Canvas canvas;
    // The same small value kRed does mean red here. The four squares have 16 pixels together, of
    // which 12 turn red: one of the calls leaves its square as it was.
    FillRectAlpha(canvas, {0, 0, 2, 2}, kRed, kFullWeight);
    BlendColorKey(canvas, {2, 0, 4, 2}, kRed, kWhite, 16);
    BlendColorKey(canvas, {4, 0, 6, 2}, kRed, kWhite, 24);
    BlendColorKey(canvas, {6, 0, 8, 2}, kRed, kWhite, 32);
    BlendBitmap(canvas, kRegion.Moved(0, 5), black.get(), 16);
    EXPECT_EQ(canvas.Count(kRed), 12);
    // Black at half weight over white, on the 3 by 2 pixels of the region.
    EXPECT_EQ(canvas.Count(FromRgb565(0x7BEF)), 6);
}

TEST(Pixels, WeighATintByItsSelectorBetweenTheKeys) {
    // White over black makes the result equal to the weight. At 24 bits each channel has its own:
    // 64, 128, 192 comes out unchanged, and with black and white as keys it is reversed, 255 - 64
    // = 191. At 16 bits one weight serves all three: 0x39E7 is 7, 15, 7, the share of 8 in 32,
    // about what 64 is of 255.
    const struct {
        COLORREF selector;
        KeyColors keys;
        DWORD at16, at24;
    } cases[] = {
        {kWhite, {}, 0xFFFF, kWhite},
        {kBlack, {}, 0, kBlack},
        {RGB(64, 128, 192), {}, 0x39E7, RGB(64, 128, 192)},
        {RGB(64, 128, 192), {kBlack, kWhite}, 0xB5B6, RGB(191, 127, 63)},
    };
    for (const auto& [selector, keys, at16, at24] : cases) {
        UniqueBitmap out16, out24;
        ASSERT_EQ(TintMask565(kWhite, selector, keys, Filled(16, kBlack).get(), kRegion, out16), S_OK);
        ASSERT_EQ(ColorKeyCopy24(kWhite, selector, keys, Filled(24, kBlack).get(), kRegion, out24), S_OK);
        EXPECT_EQ(Pixel(out16), at16) << selector;
        EXPECT_EQ(Pixel(out24), at24) << selector;
    }
}

TEST(Pixels, CompositeByMaskAndAlpha) {
    // Red over blue. No mask leaves the weight to the alpha, a black mask keeps the blue, and a
    // grey one gives 128 to 127. At alpha 200 a white mask costs the 16-bit red one step against
    // no mask, 23 instead of 24, since there is one more rounding.
    const struct {
        std::optional<COLORREF> mask;
        BYTE alpha;
        DWORD at16, at24;
    } cases[] = {
        {{}, 255, 0xF800, kRed},
        {{}, 0, 0x001F, kBlue},
        {{}, 200, 0xC007, RGB(200, 0, 55)},
        {kWhite, 255, 0xF800, kRed},
        {kWhite, 200, 0xB807, RGB(200, 0, 55)},
        {kBlack, 255, 0x001F, kBlue},
        {kGrey, 255, 0x780F, RGB(128, 0, 127)},
    };
    for (const auto& [maskColor, alpha, at16, at24] : cases) {
        for (const int depth : {16, 24}) {
            const UniqueBitmap top = Filled(depth, kRed), mask = maskColor ? Filled(depth, *maskColor) : nullptr;
            const auto composite = depth == 16 ? AlphaComposite16 : AlphaComposite24;
            UniqueBitmap out;
            ASSERT_EQ(composite({top.get(), mask.get(), {}, alpha}, Filled(depth, kBlue).get(), {}, out, {}), S_OK);
            EXPECT_EQ(Pixel(out), depth == 16 ? at16 : at24) << depth << " bits, alpha " << int{alpha};
        }
    }
}

TEST(Pixels, RefuseWhatDoesNotFitAndMakeNoOutput) {
    const UniqueBitmap deep = Filled(24, kRed), shallow = Filled(16, kRed);
    UniqueBitmap out;
    // In turn: no bitmap, a depth the routine does not handle, a region reaching past the right
    // edge, and one starting above the top.
    EXPECT_EQ(TintDib565(0, 1, nullptr, kRegion, out), E_FAIL);
    EXPECT_EQ(TintDib565(0, 1, deep.get(), kRegion, out), E_NOTIMPL);
    EXPECT_EQ(TintDib565(0, 1, shallow.get(), kRegion.Moved(1, 0), out), E_INVALIDARG);
    EXPECT_EQ(TintDib565(0, 1, shallow.get(), kRegion.Moved(0, -1), out), E_INVALIDARG);
    EXPECT_EQ(TintMask565(0, 0, {kGrey, kBlack}, shallow.get(), kRegion, out), E_INVALIDARG);
    // Two equal keys leave no range in which to weigh a selector.
    EXPECT_EQ(ColorKeyCopy24(0, 0, {kWhite, kWhite}, deep.get(), kRegion, out), E_INVALIDARG);
    EXPECT_FALSE(out);

    // A bitmap already in out can be used again, as the second tint of the test with small colours
    // does, but one of 9 by 9 does not suit a region of 3 by 2.
    out = CreateDibSection(9, 9, RowOrder::TopDown, 16);
    EXPECT_EQ(TintDib565(0, 1, shallow.get(), kRegion, out), E_INVALIDARG);
    EXPECT_FALSE(CreateDibSection(9, 9, RowOrder::TopDown, 32));
}

TEST(MaskedDrawing, IsUprightAndEndsWhereASmallerMaskEnds) {
    const SkinBitmap image = WriteBitmap(u"image.bmp", {10, 10}, [](int, int y) { return y < 2 ? kRed : kBlue; });
    // White everywhere except at 0, 0, so that a flipped mask would show in another corner.
    const SkinBitmap mask = WriteBitmap(u"mask.bmp", {7, 5}, [](int x, int y) { return x + y ? kWhite : kBlack; });
    const Canvas canvas;
    DrawBitmapMasked(canvas, {20, 30}, image.Get(), mask.Get());
    EXPECT_EQ(canvas.At(20, 30), kWhite);
    // The mask is 7 by 5. Two red rows give 14 less the masked corner, 13; the other three rows
    // give 21 blue.
    EXPECT_EQ(canvas.Count(kRed, {20, 30, 27, 32}), 13);
    EXPECT_EQ(canvas.Count(kBlue), 21);

    const Canvas edge;
    // Three columns and one row fall off the canvas. Four columns remain, with one red row and
    // three blue ones.
    DrawBitmapMasked(edge, {-3, -1}, image.Get(), mask.Get());
    EXPECT_EQ(edge.Count(kRed), 4);
    EXPECT_EQ(edge.Count(kBlue), 12);
    EXPECT_EQ(edge.Count(kBlack), 0);
}
