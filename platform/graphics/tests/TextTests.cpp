/*
 * Checks text layout and drawing without fixing what a font looks like: results are compared with
 * other drawings, measurements or line counts. Drawn renders into a new canvas and Measured asks
 * for the size alone. Drawn creates its font from a LOGFONT while Measured uses the one a new
 * context starts with, so tests that combine them need the default LOGFONT to describe that same
 * font.
 */
#include <climits>

#include <gtest/gtest.h>

#include "platform/base/Text.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/tests/Canvas.h"

namespace {

constexpr RECT kBox{10, 10, 110, 70};

Canvas Drawn(std::u16string_view text, UINT format, const RECT& box = kBox, const LOGFONT& description = {}) {
    Canvas canvas(120, 80);
    const UniqueFont font(CreateFontIndirectW(description));
    SelectObject(canvas, font.get());
    DrawTextW(canvas, text, box, format);
    return canvas;
}

SIZE Measured(std::u16string_view text, UINT format) {
    Canvas canvas(1, 1);
    RECT rect = kBox;
    // DT_CALCRECT sets rect to the size of the text and draws nothing, which is why a canvas of
    // one pixel is enough.
    const int height = DrawTextW(canvas, text, rect, format | DT_CALCRECT);
    EXPECT_EQ(height, rect.Height());
    return {rect.Width(), rect.Height()};
}

int LineHeight() {
    return Measured(u"A", 0).cy;
}

TEST(Text, IsAlignedInItsRectangle) {
    const RECT plain = Drawn(u"Munich", DT_LEFT).Ink();
    const SIZE size = Measured(u"Munich", 0), spare{kBox.Width() - size.cx, kBox.Height() - size.cy};
    EXPECT_EQ(Intersection(plain, RECT::At(kBox.left, kBox.top, size.cx, size.cy)), plain);
    // The four pixels allow for blank margins beside the first and last letter.
    EXPECT_GT(plain.Width(), size.cx - 4);
    EXPECT_EQ(Drawn(u"Munich", DT_RIGHT).Ink(), plain.Moved(spare.cx, 0));
    EXPECT_EQ(Drawn(u"Munich", DT_CENTER | DT_VCENTER).Ink(), plain.Moved(spare.cx / 2, spare.cy / 2));
}

TEST(Text, BreaksIntoLinesOfOneHeight) {
    // An empty text still has one line, "\r\n" is one break, a word wider than the box is broken
    // inside, and DT_SINGLELINE overrules both line breaks and wrapping.
    const struct {
        std::u16string text;
        UINT format;
        int lines;
    } cases[] = {
        {u"", DT_WORDBREAK, 1},
        {u"The old harbour at night", 0, 1},
        {u"The old harbour at night", DT_WORDBREAK, 2},
        {u"Donaudampfschifffahrt", DT_WORDBREAK, 2},
        {u"a\r\nb\nc", 0, 3},
        {u"a\r\nb\nc", DT_SINGLELINE | DT_WORDBREAK, 1},
        {u"القاهرة\n東京\n🏔", DT_WORDBREAK, 3},
    };
    for (const auto& [text, format, lines] : cases) {
        const SIZE size = Measured(text, format);
        EXPECT_EQ(size.cy, lines * LineHeight()) << ToUtf8(text);
        EXPECT_TRUE(size.cx <= kBox.Width() || !(format & DT_WORDBREAK)) << ToUtf8(text);
    }
}

TEST(Text, EndsInAnEllipsisWhereItDoesNotFit) {
    const auto same = [](const Canvas& a, const Canvas& b) { return a.Picture() == b.Picture(); };
    const std::u16string text(200, u'm');
    // Builds the expected picture: "m" is put before the ellipsis for as long as the line still
    // fits the width of the box.
    const auto cut = [&](std::u16string_view start, const RECT& box) {
        std::u16string line = u"…";
        while (Measured(u'm' + line, 0).cx <= box.Width())
            line.insert(0, u"m");
        return Drawn(std::u16string(start) + line, 0, box);
    };
    EXPECT_TRUE(same(Drawn(text, DT_END_ELLIPSIS), cut(u"", kBox)));
    // Room for two lines and 5 pixels of a third, which has to be left out whole.
    const RECT twoLines = RECT::At(10, 10, 100, 2 * LineHeight() + 5);
    EXPECT_TRUE(same(Drawn(u"Note: " + text, DT_WORDBREAK | DT_END_ELLIPSIS, twoLines), cut(u"Note:\n", twoLines)));
    EXPECT_TRUE(same(Drawn(u"a\nb\nM", DT_EDITCONTROL, twoLines), Drawn(u"a\nb", 0)));
    // A single "&" is swallowed as a prefix, "&&" draws one, and one before a space stays.
    EXPECT_TRUE(same(Drawn(u"&Fish && c & d", 0), Drawn(u"Fish & c & d", DT_NOPREFIX)));
}

TEST(Text, HasLettersForOtherScriptsAndUnknownFaces) {
    // Where no font has a letter, it gets the same box as a code point that is not assigned.
    for (const std::u16string letter : {u"г", u"ا", u"東", u"서", u"ข", u"🏔"}) {
        EXPECT_FALSE(Drawn(letter, 0).Ink().IsEmpty());
        // Letters of one code unit are compared with an unassigned code point below U+10000, the
        // surrogate pair with one above.
        EXPECT_NE(Drawn(letter, 0).Ink(), Drawn(letter.size() == 1 ? u"\u0378" : u"\U000E0FFF", 0).Ink())
            << ToUtf8(letter);
    }
    EXPECT_LT(Measured(u"سس", 0).cx, 2 * Measured(u"س", 0).cx) << "Arabic letters join";
    EXPECT_EQ(Drawn(u"Oslo", 0, kBox, {.lfFaceName = u"Tahoma"}).Picture(), Drawn(u"Oslo", 0).Picture());
}

TEST(Text, TakesTheColoursOfEachCall) {
    Canvas canvas(1, 1);
    const RECT middleOfBlock{-3, -8, 20, 20};
    for (const COLORREF color : {kRed, kBlue}) {
        SetTextColor(canvas, color);
        DrawTextW(canvas, u"█", middleOfBlock, 0);
        EXPECT_EQ(canvas.At(0, 0), color);
    }
    SetBkColor(canvas, kGreen);
    // Spaces have no ink, so the pixel shows the background: TRANSPARENT leaves the blue of the
    // last block, OPAQUE covers it with green. The order of the modes matters for that.
    for (const auto& [mode, color] : {std::pair(TRANSPARENT, kBlue), {OPAQUE, kGreen}}) {
        SetBkMode(canvas, mode);
        DrawTextW(canvas, u"  ", middleOfBlock, 0);
        EXPECT_EQ(canvas.At(0, 0), color);
    }
}

TEST(Text, LooksTheSameFarDownALongNote) {
    std::u16string note;
    for (int line = 0; line < 500; ++line)
        note += u"Gypsy jazz\n";
    // Puts "The end" at y = 10, the same place as in the short note, which has two lines above it
    // instead of 500.
    const RECT scrolled{10, 10 - 500 * LineHeight(), 110, 70};
    const Canvas expected = Drawn(u"Gypsy jazz\nGypsy jazz\nThe end", 0, {10, 10 - 2 * LineHeight(), 110, 70});
    EXPECT_EQ(Drawn(note + u"The end", 0, scrolled).Picture(), expected.Picture());
}

TEST(Text, SurvivesExtremes) {
    const std::u16string hostile = u"\xD800 broken \xDC00" + std::u16string(100'000, u'W');
    for (const LONG height : {INT_MIN, -1, INT_MAX}) {
        for (const UINT format : {DT_CALCRECT, DT_WORDBREAK | DT_END_ELLIPSIS | DT_CENTER | DT_VCENTER, DT_RIGHT}) {
            // No result is compared here: the call just has to return.
            Drawn(hostile, format, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {height, INT_MAX});
            EXPECT_TRUE(Drawn(hostile, format, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {height}).Ink().IsEmpty());
        }
    }
    EXPECT_EQ(DrawTextW(nullptr, u"text", kBox, 0), 0);
}

TEST(TextClusters, KeepPairsAndAccentsTogetherAndFollowTheDirection) {
    const Canvas canvas(1, 1);
    // Six code units form four clusters: the accented "e" is 0 to 2, the surrogate pair 2 to 4,
    // then two Hebrew letters. Hebrew runs to the left, so its first letter leads at the far
    // right, which is the full width of the text.
    const auto clusters = GetTextClusters(canvas, u"e\u0301🏔אב");
    ASSERT_EQ(clusters.size(), 4u);
    EXPECT_EQ(clusters[1].start, 2u);
    EXPECT_EQ(clusters[1].end, 4u);
    EXPECT_LT(clusters[1].leading, clusters[1].trailing);
    EXPECT_GT(clusters[2].leading, clusters[2].trailing);
    EXPECT_EQ(clusters[2].leading, GetTextExtentPoint(canvas, u"e\u0301🏔אב").cx);
}

}  // namespace
