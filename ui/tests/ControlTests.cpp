/*
 * Drives single controls through their pen, key and draw methods and checks the events and pixels
 * that come out. The button tests share a fixture in which a recording host owns the control list,
 * so input goes through the list and clicks come back as text. The other tests create a control on
 * its own, draw it on a white canvas and count colours. Counts are worked out from the sizes in
 * the test, so a changed size changes the expected number too.
 */
#include <gmock/gmock.h>

#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpProgressBar.h"
#include "ui/controls/BmpSeparator.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"
#include "ui/tests/TestSkin.h"

using testing::ElementsAre;

namespace {

class Buttons : public testing::Test {
protected:
    Buttons() {
        for (const std::u16string_view name : {u"a", u"b", u"c"}) {
            // The count before adding serves as index and as position, which puts a, b and c side
            // by side at x 0, 50 and 100.
            const int index = list.GetCount();
            buttons[index].Create({}, name, {RECT::At(index * 50, 0, 50, 100)});
            list.Add(&buttons[index]);
        }
        list.ShowAll();
        list.SetHost(&host);
    }

    void Tap(POINT from, POINT to) {
        list.OnLButtonDown(from);
        list.OnLButtonUp(to);
    }

    void Key(UINT key) {
        list.OnKeyDown(key, 0);
        list.OnKeyUp(key, 0);
    }

    RecordingHost host;
    CBmpControlList& list = host.GetControls();
    std::array<CBmpButton, 3> buttons;
};

}  // namespace

TEST_F(Buttons, ClickWhenThePenIsLiftedNearWhereItCameDown) {
    // The pen comes down at y 50 on b. Lifting it 26 pixels away still clicks; 27 pixels away, up
    // or down, does not, though both points are inside b. The last case ends on the first column
    // of c.
    const std::pair<POINT, Events> cases[] = {{{60, 76}, {"click b"}}, {{60, 77}, {}}, {{60, 23}, {}}, {{100, 50}, {}}};
    for (const auto& [lifted, events] : cases) {
        Tap({60, 50}, lifted);
        EXPECT_EQ(host.Take(), events) << lifted.x << "," << lifted.y;
        EXPECT_FALSE(buttons[1].IsPressed());
    }

    // A disabled button still takes the pen but reports nothing. Button c then clicks without any
    // lift, so the single event taken at the end covers both checks.
    buttons[1].Enable(false);
    EXPECT_EQ(list.OnLButtonDown({60, 50}), &buttons[1]);
    list.OnLButtonUp({60, 50});
    buttons[2].SetClickOnPress(true);
    list.OnLButtonDown({110, 50});
    EXPECT_THAT(host.Take(), ElementsAre("click c"));
}

TEST_F(Buttons, PassTheFocusRoundThoseThatCanTakeIt) {
    // The focus starts on a and goes to b, to c, round to a, and back round to c. VK_RETURN after
    // each move makes the focused button name itself.
    for (const UINT key : {VK_RIGHT, VK_DOWN, VK_DOWN, VK_LEFT}) {
        Key(key);
        Key(VK_RETURN);
    }
    EXPECT_THAT(host.Take(), ElementsAre("click b", "click c", "click a", "click c"));

    // The focus was on c. With a hidden and c disabled, b is the one button left to hold it, and
    // VK_UP finds no other.
    buttons[0].Show(false);
    buttons[2].Enable(false);
    EXPECT_EQ(list.GetFocus(), &buttons[1]);
    Key(VK_UP);
    EXPECT_EQ(list.GetFocus(), &buttons[1]);
}

TEST_F(Buttons, GetNothingUnderABlockingCover) {
    CBmpColorBlock cover;
    cover.Show(true);
    list.Add(&cover);
    // With blocking on, neither the tap on a nor VK_RETURN gets through; with it off, both click,
    // hence two events.
    for (const bool blocks : {true, false}) {
        cover.SetBlocksPen(blocks);
        cover.SetBlocksKeys(blocks);
        Tap({10, 10}, {10, 10});
        Key(VK_RETURN);
        EXPECT_EQ(host.Take().size(), blocks ? 0 : 2);
    }
}

TEST_F(Buttons, DrawTheImageOfTheirStateThroughTheNormalMask) {
    // The mask lets through 4 of 10 columns, so 4 * 10 = 40 pixels show. A 10 by 10 image centred
    // in the 50 by 100 button at x 50 has its corner at 50 + 20 = 70 and 45.
    const SkinBitmap mask = WriteBitmap(u"mask.bmp", {10, 10}, [](int x, int) { return x < 4 ? kWhite : kBlack; });
    CBmpButton& button = buttons[1];
    button.Reload({.rect = RECT::At(50, 0, 50, 100),
                   .normal = {WriteBitmap(u"normal.bmp", {10, 10}, kRed), mask},
                   .pressed = {WriteBitmap(u"pressed.bmp", {10, 10}, kGreen)},
                   .disabled = {SkinBitmap(u"absent.bmp")},
                   .focused = {WriteBitmap(u"focused.bmp", {10, 10}, kBlue)}});
    const auto shows = [&](COLORREF color) {
        const Canvas canvas;
        button.Draw(canvas, Canvas::kAll);
        return canvas.Count(color) == 40 && canvas.At(70, 45) == color;
    };
    // The states without a mask of their own also show 40 pixels, so the normal mask applies to
    // them. After the lift the button has the focus and shows blue. The disabled image has no file
    // behind it, and the normal one takes its place.
    EXPECT_TRUE(shows(kRed));
    button.OnLButtonDown({60, 50});
    EXPECT_TRUE(shows(kGreen));
    button.OnLButtonUp({60, 50});
    EXPECT_TRUE(shows(kBlue));
    button.Enable(false);
    EXPECT_TRUE(shows(kRed));
}

TEST(Label, TakesTheHeightOfItsWrappedTextWhileAskedTo) {
    CBmpLabel label;
    label.Create({}, u"label", {.rect = RECT::At(0, 0, 80, 5)});
    label.SetWordWrap(true);
    label.SetText(u"Wrapped");
    label.SetAutoHeight(true);
    const int line = label.GetHeight();
    EXPECT_GT(line, 5);
    label.SetText(u"Wrapped wrapped wrapped");
    // Each of the three words fills a line of its own at a width of 80. Turning the automatic
    // height off brings back the 5 from Create.
    EXPECT_EQ(label.GetHeight(), 3 * line);
    label.SetAutoHeight(false);
    EXPECT_EQ(label.GetHeight(), 5);
}

TEST(Label, IsClickedOnlyWhenThePenComesDownAndUpOnIt) {
    struct : ILabelListener {
        void OnLabelClicked(CBmpLabel&) override { ++clicks; }
        int clicks = 0;
    } listener;
    CBmpLabel label;
    label.Create({}, u"label", {.rect = RECT::At(0, 0, 60, 20)});
    // Without a listener the label does not take the pen.
    EXPECT_FALSE(label.OnLButtonDown({1, 1}));
    label.SetListener(&listener);
    // The label covers rows 0 to 19, so the lift at y 20 is just outside. The later lift has no
    // press before it. One click in all remains.
    for (const POINT lifted : {POINT{2, 2}, POINT{2, 20}}) {
        label.OnLButtonDown({1, 1});
        label.OnLButtonUp(lifted);
    }
    label.OnLButtonUp({2, 2});
    EXPECT_EQ(listener.clicks, 1);
}

TEST(Image, IsCentredAndClippedOrScaledToFill) {
    // The photo has green sides of 50 columns, a red band in the top 25 rows, and below it a blue
    // half and a half in the transparent colour.
    const SkinBitmap photo = WriteBitmap(u"photo.bmp", {200, 100}, [](int x, int y) {
        return x < 50 || x >= 150 ? kGreen : y < 25 ? kRed : x < 100 ? kBlue : kTransparentColor;
    });
    CBmpImage image;
    image.Create({}, u"image", {.rect = RECT::At(10, 10, 50, 50)});
    image.SetSubstitute(photo.Get());

    const Canvas clipped, filled;
    image.Draw(clipped, Canvas::kAll);
    // Centring a 200 by 100 photo in 50 by 50 shows its columns 75 to 124 and rows 25 to 74: 25
    // blue columns, and 25 transparent ones that are left undrawn. The red band ends just above.
    EXPECT_EQ(clipped.Count(kBlue), 25 * 50);
    EXPECT_EQ(clipped.Count(kRed) + clipped.Count(kTransparentColor), 0);

    image.SetFill(true);
    image.Draw(filled, Canvas::kAll);
    // Filling halves the photo to 100 by 50 and cuts 25 columns from either side, exactly the
    // green ones. The red band becomes 12.5 rows high, of which 12 whole rows are checked.
    EXPECT_EQ(filled.Count(kRed, RECT::At(10, 10, 50, 12)), 50 * 12);
    EXPECT_EQ(filled.Count(kGreen), 0);
}

TEST(Separator, RepeatsTheFirstRowOfItsTileUpToTheWidth) {
    const SkinBitmap tile = WriteBitmap(u"tile.bmp", {10, 3}, [](int x, int y) {
        return y ? kGreen : x ? kBlue : kRed;
    });
    // Over 25 pixels the tile starts at 0, 10 and 20, giving 3 red and 22 blue. A white mask of
    // another width must not alter that.
    for (const SkinBitmap& mask : {SkinBitmap(), WriteBitmap(u"mask.bmp", {12, 3}, kWhite)}) {
        CBmpSeparator separator;
        separator.Create({}, u"line", {.style = PictureSkin::kTiled, .image = {tile, mask}});
        const Canvas canvas;
        separator.DrawAt(canvas, {5, 5}, 25);
        EXPECT_THAT((std::array{canvas.Count(kRed), canvas.Count(kBlue), canvas.Count(kGreen)}), ElementsAre(3, 22, 0));
    }
}

TEST(ColorBlock, BlendsByItsAlphaInsideThePaintRectangle) {
    // Black over white at 128 halves each channel, 31 to 15 and 63 to 31, which is 0x7BEF. At 254
    // one step of green is still left, and 255 covers fully.
    const std::pair<int, WORD> cases[] = {{0, 0xFFFF}, {128, 0x7BEF}, {254, 0x0020}, {255, 0}};
    for (const auto& [alpha, pixel] : cases) {
        CBmpColorBlock block;
        block.Create({}, u"block", {Canvas::kAll, kBlack, alpha});
        const Canvas canvas;
        block.Draw(canvas, {0, 0, 10, 10});
        EXPECT_EQ(ToRgb565(canvas.At(9, 9)), pixel) << alpha;
        EXPECT_EQ(canvas.At(10, 9), kWhite);
    }
}

TEST(ProgressBar, FillsItsShareOfTheTrackAndNoMore) {
    // A border of 1 leaves a track of 100 by 3, so 15000 of 60000 fills 25 columns. A position
    // beyond the range fills all 100, and a range of 0 fills none.
    const struct {
        float position, range;
        int width;
    } cases[] = {{0, 1, 0}, {15000, 60000, 25}, {3, 2, 100}, {1, 0, 0}};
    for (const auto& [position, range, width] : cases) {
        CBmpProgressBar bar;
        bar.Create({}, u"bar", {RECT::At(0, 0, 102, 5), 1, kRed, kBlue});
        bar.SetRange(range);
        bar.SetPosition(position);
        const Canvas canvas;
        bar.Draw(canvas, Canvas::kAll);
        EXPECT_EQ(canvas.Count(kRed), 3 * width);
        EXPECT_EQ(canvas.Count(kBlue), 3 * (100 - width));
    }
}
