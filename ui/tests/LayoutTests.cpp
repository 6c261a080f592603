/*
 * Checks where layouts put controls and how a change of height travels through them. A Block ties
 * a real control to a cell; cells go into rows, columns and overlays, which may be nested. The
 * tests place the outermost layout with SetX and SetY, then compare the rectangles the controls
 * ended up with. Later changes go through Resize, after which the layouts must have adjusted
 * without being placed again.
 */
#include <gtest/gtest.h>

#include "ui/controls/BmpBox.h"
#include "ui/layout/LayoutCell.h"
#include "ui/layout/LinearLayout.h"
#include "ui/layout/OverlayLayout.h"

namespace {

struct Block {
    Block(int width, int height, Edges padding = {}) {
        control.Create({}, u"block", {RECT::At(0, 0, width, height)});
        cell.SetPadding(padding);
        cell.Attach(&control);
    }

    void Resize(int height) {
        control.SetHeight(height);
        control.NotifySizeChanged();
    }

    // Declared before the cell, which is given a pointer to it and so is destroyed first.
    CBmpBox control;
    LayoutCell cell;
};

}  // namespace

TEST(LayoutCell, PadsAlignsAndStretchesItsControl) {
    using enum LayoutCell::Align;
    // The cell at 10, 20 is 110 by 34, and its padding leaves 100 by 30 from 15, 22. A control of
    // 60 by 20 thus has 40 and 10 to spare: Center adds 20 and 5, Far adds 40 and 10. Stretching
    // the width uses up the 40 and leaves the height alone.
    const struct {
        unsigned flags;
        LayoutCell::Align align;
        RECT expected;
    } cases[] = {
        {0, Near, RECT::At(15, 22, 60, 20)},
        {0, Center, RECT::At(35, 27, 60, 20)},
        {0, Far, RECT::At(55, 32, 60, 20)},
        {LayoutCell::kStretchWidth, Far, RECT::At(15, 32, 100, 20)},
    };
    for (const auto& [flags, align, expected] : cases) {
        Block block(60, 20, {5, 2, 5, 2});
        EXPECT_EQ(block.cell.GetWidth(), 70);
        block.cell.SetFlags(flags);
        block.cell.SetAlignment(align, align);
        block.cell.SetX(10);
        block.cell.SetY(20);
        block.cell.SetWidth(110);
        block.cell.SetHeight(34);
        EXPECT_EQ(block.control.GetRect(), expected) << int(align);
    }
}

TEST(VBoxLayout, MovesWhatLiesBelowAControlThatChanges) {
    Block first(50, 20), second(80, 30);
    first.cell.SetMinimumHeight(10);
    VBoxLayout column;
    column.SetMargins({3, 3, 5, 3});
    column.SetSpacing(6);
    column.Add(first.cell);
    column.Add(second.cell);
    column.SetX(0);
    column.SetY(-100);
    // The wider block gives 3 + 80 + 5 = 88, and the heights give 3 + 20 + 6 + 30 + 3 = 62. The
    // second block starts at -100 + 3 + 20 + 6 = -71.
    EXPECT_EQ(column.GetWidth(), 88);
    EXPECT_EQ(column.GetHeight(), 62);
    EXPECT_EQ(second.control.GetRect(), RECT::At(3, -71, 80, 30));

    first.Resize(40);
    EXPECT_EQ(column.GetHeight(), 82);
    EXPECT_EQ(second.control.GetY(), -51);
    // The cell keeps its minimum of 10 although the control is 1 high, so the column is 3 + 10 + 6
    // + 30 + 3 = 52.
    first.Resize(1);
    EXPECT_EQ(column.GetHeight(), 52);
}

TEST(HBoxLayout, GrowsAndShrinksWithItsTextThroughAnOverlay) {
    Block background(0, 0), icon(24, 50), text(100, 20), below(10, 10);
    icon.cell.SetFlags(0);
    // An excluded cell still takes its width in the row, but its height of 50 does not count, so
    // the text alone decides how high the row is.
    icon.cell.SetExcluded(true);
    HBoxLayout row;
    row.SetMargins({1, 2, 3, 4});
    row.SetSpacing(5);
    row.Add(icon.cell);
    row.Add(text.cell);
    OverlayLayout framed;
    framed.Add(background.cell);
    framed.Add(row);
    VBoxLayout page;
    page.Add(framed);
    page.Add(below.cell);
    page.SetX(0);
    page.SetY(0);
    // The empty background is stretched to the row's size: 1 + 24 + 5 + 100 + 3 = 133 by 2 + 20 +
    // 4 = 26.
    EXPECT_EQ(background.control.GetRect(), RECT::At(0, 0, 133, 26));

    for (const int height : {60, 15}) {
        text.Resize(height);
        EXPECT_EQ(text.control.GetRect(), RECT::At(30, 2, 100, height));
        EXPECT_EQ(icon.control.GetRect(), RECT::At(1, 2, 24, 50));
        EXPECT_EQ(background.control.GetHeight(), height + 6);
        EXPECT_EQ(below.control.GetY(), height + 6);
    }
}
