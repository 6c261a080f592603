/*
 * Checks bitmaps from their creation to their use: row layout, object lifetimes, copies, surfaces
 * that report what was drawn, and the loading of BMP files. The copy tests paint a Canvas from
 * letters, run an operation and compare the picture read back. For BMP files, MakeBmp produces the
 * bytes and Load writes them to one fixed path, so each load replaces the file of the one before.
 */
#include <climits>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/graphics/Surface.h"
#include "platform/graphics/tests/Canvas.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Tools.h"

namespace {

// A width of 3 makes padding necessary at both depths, and the sign of the height decides whether
// the top row comes first in memory (negative) or last.
constexpr BITMAPINFO kFormats[] = {{3, 2, 16}, {3, -2, 16}, {3, 2, 24}, {3, -2, 24}};

TEST(DibSection, PadsItsRowsAndKeepsTheirOrder) {
    for (const BITMAPINFO& info : kFormats) {
        Canvas canvas(info);
        canvas.Paint("#../...");
        const BITMAP bitmap = *GetObject(canvas.Bitmap());
        // Rows fill up to a multiple of four bytes: 3 pixels of 2 bytes take 6 and become 8, 3
        // pixels of 3 bytes take 9 and become 12.
        EXPECT_EQ(bitmap.bmWidthBytes, info.biBitCount == 16 ? 8 : 12);
        // The black pixel is at the top left, so its zero byte is at offset 0 when the top row
        // comes first and one row further on when it comes second.
        EXPECT_EQ(static_cast<BYTE*>(bitmap.bmBits)[info.biHeight < 0 ? 0 : bitmap.bmWidthBytes], 0);
    }
    // No width, a negative width, a height that cannot be negated, 2,700,000,000 bytes of pixels
    // and an unsupported depth.
    for (const BITMAPINFO& info : {BITMAPINFO{0, 1, 16}, {-1, 1, 16}, {1, INT_MIN, 16}, {30000, 30000, 24}, {1, 1, 8}})
        EXPECT_FALSE(CreateDIBSection(info));
}

TEST(Objects, OneDeletedWhileSelectedLastsUntilItIsDeselected) {
    Canvas canvas(1, 1);
    const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    const HPEN original = SelectObject(canvas, pen);
    DeleteObject(pen);
    DeleteObject(original);
    Rectangle(canvas, {0, 0, 1, 1});
    EXPECT_EQ(canvas.Picture(), "r");

    { const ScopedSelection passing(canvas, original); }
    // Selecting the original pen ended the life of the red one, so the end of the scope cannot
    // bring it back. The original still draws although it was passed to DeleteObject.
    Rectangle(canvas, {0, 0, 1, 1});
    EXPECT_EQ(canvas.Picture(), "#");
}

TEST(Copies, CarryColoursBetweenAllFormatsAndLeaveOutTheKey) {
    for (const BITMAPINFO& from : kFormats) {
        for (const BITMAPINFO& to : kFormats) {
            Canvas source(from), copy(to), keyed(to);
            source.Paint("rgb/m#m");
            BitBlt(copy, 0, 0, 3, 2, source, 0, 0);
            TransparentImage(keyed, {0, 0, 3, 2}, source.Bitmap(), {0, 0, 3, 2}, kMagenta);
            EXPECT_EQ(copy.Picture(), "rgb/m#m");
            EXPECT_EQ(keyed.Picture(), "rgb/.#.");
        }
    }
}

TEST(Copies, AreClippedOnBothSidesAndStretched) {
    // Each target pixel takes the source pixel under its centre: shrinking two pixels to one
    // samples at 0.5 * 2 = 1, the second column and row, hence "#". Where the source lies outside
    // its bitmap the target stays white, and an inverted target draws nothing.
    const struct {
        RECT to, from;
        std::string result;
    } cases[] = {
        {{-1, -1, 1, 1}, {0, 0, 2, 2}, "#.../...."},
        {{3, 1, 5, 3}, {0, 0, 2, 2}, "..../...r"},
        {{0, 0, 4, 2}, {-1, 1, 3, 3}, ".b#./...."},
        {{0, 0, 4, 2}, {0, 0, 2, 2}, "rrgg/bb##"},
        {{-4, 0, 4, 2}, {0, 0, 4, 2}, "..../...."},
        {{0, 0, 1, 1}, {0, 0, 2, 2}, "#.../...."},
        {{4, 2, 0, 0}, {0, 0, 2, 2}, "..../...."},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 2, 2}, "####/####"},
        {{0, 0, 4, 2}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, "..../...."},
    };
    Canvas source(2, 2);
    source.Paint("rg/b#");
    for (const auto& [to, from, result] : cases) {
        Canvas canvas(4, 2);
        EXPECT_TRUE(StretchBlt(canvas, to, source, from));
        EXPECT_EQ(canvas.Picture(), result) << to.left << ' ' << from.left;
    }

    Canvas canvas(4, 2);
    // ~far is the opposite extreme, so one side's start plus size exceeds an int: for INT_MIN, the
    // source would end at INT_MAX + INT_MAX.
    for (const int far : {INT_MIN, INT_MAX})
        BitBlt(canvas, far, far, INT_MAX, INT_MAX, source, ~far, ~far);
    EXPECT_TRUE(canvas.Ink().IsEmpty());
    EXPECT_FALSE(BitBlt(canvas, 0, 0, 1, 1, nullptr, 0, 0));
}

TEST(Copies, MayOverlap) {
    for (const LONG height : {3, -3}) {
        Canvas canvas(BITMAPINFO{3, height, 16});
        canvas.Paint("rg./b#./...");
        // If the top row were copied first, the second would be read after it had become "brg",
        // and the last would end as ".br" instead of ".b#".
        BitBlt(canvas, 1, 1, 2, 2, canvas, 0, 0);
        EXPECT_EQ(canvas.Picture(), "rg./brg/.b#");
        BitBlt(canvas, 0, 0, 3, 2, canvas, 0, 1);
        EXPECT_EQ(canvas.Picture(), "brg/.b#/.b#");
        StretchBlt(canvas, {0, 0, 3, 3}, canvas, {0, 0, 2, 2});
        EXPECT_EQ(canvas.Picture(), "brr/.bb/.bb");

        Canvas unpadded(BITMAPINFO{2, height, 16});
        unpadded.Paint("rg/b#/..");
        BitBlt(unpadded, 0, 1, 2, 2, unpadded, 0, 0);
        EXPECT_EQ(unpadded.Picture(), "rg/rg/b#");
    }
}

TEST(Surface, MovesAndClipsDrawingAndReportsIt) {
    Canvas canvas(4, 3);
    RECT drawn{};
    const UniqueDC dc(CreateSurfaceDC(
        {*GetObject(canvas.Bitmap()), {1, 1}, {0, 0, 3, 99}, [&](const RECT& area) { drawn = Union(drawn, area); }}));
    // The fill moves by (1, 1); the clip, which is in bitmap coordinates, ends it at x = 3 and the
    // bitmap's height at y = 3.
    FillRect(dc.get(), {0, 0, 50, 50}, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(canvas.Picture(), "..../.##./.##.");
    EXPECT_EQ(drawn, (RECT{1, 1, 3, 3}));
}

/// Red, green and blue over white, black and magenta, as ImageMagick writes it with these options.
std::string MakeBmp(std::vector<std::string> options) {
    WriteHostFile(ScratchPath("in.ppm"), "P3 3 2 255  255 0 0  0 255 0  0 0 255  255 255 255  0 0 0  255 0 255\n");
    options.insert(options.begin(), {ScratchPath("in.ppm"), "-compress", "none"});
    return Convert(options);
}

UniqueBitmap Load(std::string_view file) {
    WritePhoneFile(u"\\Temp\\skin.bmp", file);
    return UniqueBitmap(SHLoadDIBitmap(u"\\Temp\\skin.bmp"));
}

TEST(BmpFile, LoadsEveryDepth) {
    // The depth is that of the loaded bitmap, not of the file: palette, bilevel and alpha files
    // come out with 24 bits.
    const struct {
        std::vector<std::string> options;
        int depth;
        std::string picture = "rgb/.#m";
    } cases[] = {
        {{"-type", "truecolor", "bmp3:-"}, 24},
        {{"-type", "truecoloralpha", "bmp:-"}, 24},
        {{"-type", "palette", "bmp3:-"}, 24},
        {{"-type", "truecolor", "-define", "bmp:subtype=RGB565", "bmp:-"}, 16},
        {{"-type", "truecolor", "-define", "bmp:subtype=RGB555", "bmp:-"}, 16},
        {{"-threshold", "99%", "-fill", "black", "+opaque", "white", "-type", "bilevel", "bmp3:-"}, 24, "###/.##"},
    };
    for (const auto& [options, depth, picture] : cases) {
        SCOPED_TRACE(testing::PrintToString(options));
        const UniqueBitmap bitmap = Load(MakeBmp(options));
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(GetObject(bitmap.get())->bmBitsPixel, depth);
        Canvas canvas(3, 2);
        TransparentImage(canvas, {0, 0, 3, 2}, bitmap.get(), {0, 0, 3, 2}, CLR_NONE);
        EXPECT_EQ(canvas.Picture(), picture);
    }
}

TEST(BmpFile, FailsToLoadWhenCorrupt) {
    const std::string good = MakeBmp({"-type", "palette", "bmp3:-"});
    ASSERT_TRUE(Load(good));
    for (const std::size_t size : {std::size_t{0}, std::size_t{20}, std::size_t{54}, good.size() - 1})
        EXPECT_FALSE(Load(good.substr(0, size))) << size;

    enum Field {
        Signature = 0,
        Offset = 10,
        InfoSize = 14,
        Width = 18,
        Height = 22,
        Depth = 28,
        Packing = 30,
        Used = 46
    };
    const std::pair<Field, LONG> damages[] = {{Signature, 0}, {Offset, -1},     {Offset, 54}, {InfoSize, -1},
                                              {Width, -3},    {Width, INT_MAX}, {Height, 0},  {Height, INT_MIN},
                                              {Depth, 0},     {Packing, 1},     {Used, -1}};
    for (const auto& [field, value] : damages) {
        std::string file = good;
        // Four bytes are written even where the field has two, so Signature and Depth also
        // overwrite the two bytes after them.
        std::memcpy(&file[field], &value, sizeof value);
        EXPECT_FALSE(Load(file)) << field << " = " << value;
    }
    EXPECT_FALSE(SHLoadDIBitmap(u"\\Temp\\missing.bmp"));
}

}  // namespace
