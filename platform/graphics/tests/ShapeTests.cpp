/*
 * Checks lines, rectangles and gradients by the pixels they leave on small canvases, and tries
 * each kind with coordinates at the limits of int as well.
 */
#include <climits>

#include <gtest/gtest.h>

#include "platform/graphics/tests/Canvas.h"

namespace {

constexpr RECT kEverything{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

TEST(Lines, StopShortOfTheirEndAndSurviveAnyLength) {
    // The end point is left out: a line from 1 to 6 colours columns 1 to 5. A width of 0 draws
    // like 1, dashes are three pixels on and three off, and a width of 3 reaches one pixel to each
    // side.
    const struct {
        RECT line;
        PenStyle style;
        int width;
        std::string result;
    } cases[] = {
        {{1, 0, 6, 0}, PS_SOLID, 1, ".rrrrr./......./......."},
        {{6, 2, 6, 0}, PS_SOLID, 0, "......./......r/......r"},
        {{0, 1, 7, 1}, PS_DASH, 1, "......./rrr...r/......."},
        {{3, 0, 3, 2}, PS_SOLID, 3, "..rrr../..rrr../......."},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, PS_SOLID, 1, "r....../.r...../..r...."},
        {{INT_MAX, 0, INT_MIN, 0}, PS_SOLID, INT_MAX, "rrrrrrr/rrrrrrr/rrrrrrr"},
    };
    for (const auto& [line, style, width, result] : cases) {
        Canvas canvas(7, 3);
        const UniquePen pen(CreatePen(style, width, kRed));
        SelectObject(canvas, pen.get());
        MoveToEx(canvas, line.left, line.top);
        LineTo(canvas, line.right, line.bottom);
        EXPECT_EQ(canvas.Picture(), result);
    }
}

TEST(Rectangles, AreOutlinedWithThePenAndFilledWithTheBrush) {
    Canvas canvas(5, 3);
    const UniqueBrush brush(CreateSolidBrush(kBlue));
    SelectObject(canvas, brush.get());
    Rectangle(canvas, kEverything);
    EXPECT_EQ(canvas.Picture(), "bbbbb/bbbbb/bbbbb");
    SelectObject(canvas, GetStockObject(NULL_BRUSH));
    Rectangle(canvas, {0, 0, 4, 3});
    // The right edge is exclusive, so column 4 keeps its blue, as does the inside under the
    // NULL_BRUSH.
    EXPECT_EQ(canvas.Picture(), "####b/#bb#b/####b");

    Canvas round(20, 20);
    SelectObject(round, brush.get());
    RoundRect(round, {0, 0, 20, 20}, 12, 12);
    EXPECT_EQ(round.At(0, 0), kWhite);
    EXPECT_EQ(round.At(19, 10), kBlack);
    EXPECT_EQ(round.At(18, 10), kBlue);
    RoundRect(round, kEverything, INT_MAX, INT_MAX);
    EXPECT_EQ(round.At(0, 0), kBlue);
}

TEST(Gradient, RunsOverTheWholeRectangleThoughItIsClipped) {
    Canvas canvas(1, 3);
    GradientFill(canvas, {0, -2, 1, 3}, kRed, kBlue);
    // Rows -2 to 2 make four steps, and row 0 is two of them in: blue is 255 * 2 / 4 = 127, red
    // 255 - 127 = 128.
    EXPECT_EQ(canvas.At(0, 0), RGB(128, 0, 127));
    EXPECT_EQ(canvas.At(0, 2), kBlue);
    GradientFill(canvas, kEverything, kRed, kBlue);
    EXPECT_EQ(canvas.At(0, 2), RGB(128, 0, 127));
}

}  // namespace
