/*
 * Exercises a scrolling list by pen, keys and animation steps. The fixture is the list's own host,
 * so rows drawn and rows clicked end up in one record, in order. Time is under the test's control:
 * it calls OnTimer itself for a press that rests and StepAll for a list that coasts. A pen
 * position y falls on row (y - 20 - offset) / 40, where the offset is zero or negative.
 */
#include <gmock/gmock.h>

#include "platform/base/Clock.h"
#include "tests/support/TestPhone.h"
#include "ui/controls/BmpListView.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"
#include "ui/tests/TestWindow.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Ten rows of 40 pixels in 200. The window's messages are not run, so the test decides when the timer fires.
class List : public testing::Test, public RecordingHost {
protected:
    List() {
        list.Create(window.GetHandle(), u"list", {RECT::At(0, 20, 240, 200), 40});
        list.SetItemCount(10);
        list.SetHost(this);
        list.Show(true);
    }

    void DrawListItem(HDC, int row, const RECT& rect, bool selected) override {
        Note(u"%d at %d%s", row, rect.top, selected ? "*" : "");
    }

    // A press that rests: the timer call between press and lift is what makes the row count as
    // chosen.
    void SlowTap(int y) {
        list.OnLButtonDown({5, y});
        list.OnTimer(TIMERID_LIST_PRESS);
        list.OnLButtonUp({5, y});
    }

    void Key(UINT key) {
        list.OnKeyDown(key, 0);
        list.OnKeyUp(key, 0);
    }

    TestPhone phone;
    TestWindow window;
    CBmpListView list;
};

}  // namespace

TEST_F(List, DrawsOnlyTheRowsThatMeetThePaintRectangle) {
    // Row n starts at 20 + 40 * n - 50. Rows 2 and 3 start at 50 and 90; row 1 ends at 50 and row
    // 4 starts at 130, both outside the paint rectangle. In the whole list, from 20 to 220, rows 1
    // to 6 show at least in part.
    list.SetScrollOffset(-50);
    list.SetSelectedRow(3);
    list.Draw(Canvas(), {0, 60, 240, 130});
    EXPECT_THAT(Take(), ElementsAre("2 at 50", "3 at 90*"));
    EXPECT_EQ(list.GetFirstVisible(), 1);
    EXPECT_EQ(list.GetLastVisible(), 6);

    // Ten rows take 400 of the 200 pixels in view, so -200 is the limit; three rows fit and cannot
    // scroll.
    for (const auto& [count, limit] : {std::pair{10, -200}, {3, 0}}) {
        list.SetItemCount(count);
        list.SetScrollOffset(-1000);
        list.ClampScroll();
        EXPECT_EQ(list.GetScrollOffset(), limit);
    }
}

TEST_F(List, ClicksOnlyRowsThatExist) {
    list.SetItemCount(3);
    SlowTap(110);
    EXPECT_THAT(Take(), ElementsAre("row 2"));

    list.SetSelectedRow(CBmpListView::kNoRow);
    // This would be row 4 of a list of three. The empty list after it must ignore the keys as
    // well.
    SlowTap(200);
    list.SetItemCount(0);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(List, LosesNoTapWhileTheProgramIsTooBusyForItsTimer) {
    list.OnLButtonDown({5, 110});
    // OnTimer is never called here. The lift must notice by itself that the press has lasted long
    // enough.
    Sleep(200);
    list.OnLButtonUp({5, 110});
    EXPECT_THAT(Take(), ElementsAre("row 2"));
}

TEST_F(List, FollowsThePenOnceItHasMovedFarAndThenNeverClicks) {
    list.OnLButtonDown({5, 150});
    // A move of 27 pixels is still a tap; at 28 the list catches up the full distance, and from
    // then on it follows, back to -5 as well. Coming back near the start does not turn the drag
    // into a click again.
    for (const auto& [y, offset] : {std::pair{123, 0}, {122, -28}, {145, -5}}) {
        list.OnMouseMove({5, y});
        EXPECT_EQ(list.GetScrollOffset(), offset);
    }
    list.OnLButtonUp({5, 145});
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(list.GetSelectedRow(), CBmpListView::kNoRow);
}

TEST_F(List, IsOnlyStoppedByATapWhileItCoasts) {
    list.OnLButtonDown({5, 200});
    list.OnMouseMove({5, 160});
    list.OnMouseMove({5, 150});
    list.OnLButtonUp({5, 150});
    AnimationManager::Instance().StepAll();
    // The drag ended at -50 and one step has carried the list on to -60. While it coasts, setting
    // the offset has no effect.
    list.SetScrollOffset(0);
    EXPECT_EQ(list.GetScrollOffset(), -60);

    SlowTap(100);
    AnimationManager::Instance().StepAll();
    EXPECT_EQ(list.GetScrollOffset(), -60);
    EXPECT_THAT(Take(), IsEmpty());
    // The list now rests at -60, so the same tap counts: (100 - 20 + 60) / 40 is 3.
    SlowTap(100);
    EXPECT_THAT(Take(), ElementsAre("row 3"));
}

TEST_F(List, KeepsTheKeysSelectionInViewAndEntersOnlyWhatIsInView) {
    // Twelve presses are more than the ten rows, so the selection must stay on row 9 and not wrap.
    for (int presses = 0; presses < 12; ++presses)
        Key(VK_DOWN);
    EXPECT_EQ(list.GetScrollOffset(), -200);
    Key(VK_RETURN);
    // At -80 rows 2 to 6 are in view. Row 9 is still selected, but VK_RETURN must not enter it.
    list.SetScrollOffset(-80);
    Key(VK_RETURN);
    list.SetSelectedRow(CBmpListView::kNoRow);
    // With nothing selected the first VK_UP takes row 2, the top one in view; the second goes to
    // row 1 and scrolls to -40 to show it.
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_RETURN);
    EXPECT_THAT(Take(), ElementsAre("row 9", "row 1"));
    EXPECT_EQ(list.GetScrollOffset(), -40);
}

TEST_F(List, WithoutKineticScrollingSelectsAtThePressAndNeverMoves) {
    list.SetKineticScrolling(false);
    list.OnLButtonDown({5, 110});
    // A move of 90 pixels would scroll a kinetic list and cancel the click; here it does neither.
    list.OnMouseMove({5, 200});
    list.OnLButtonUp({5, 110});
    EXPECT_THAT(Take(), ElementsAre("row 2"));
    EXPECT_FALSE(list.GetScrollOffset() || list.IsScrolling());
}
