/*
 * Opens a popup menu in both looks and checks its size, its keys, its pen handling and the last
 * picture of its transitions. The fixture is the menu's host, so transitions, closing and commands
 * are noted in the order they happen. Transitions are only noted when the menu starts them; the
 * test that looks at their pictures plays the frames itself. The event checks rely on Take
 * emptying the record, or one case would see the events of the one before.
 */
#include <gmock/gmock.h>

#include "tests/support/TestPhone.h"
#include "ui/controls/BmpPopupMenu.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"
#include "ui/tests/TestWindow.h"

using testing::ElementsAre;
using testing::IsEmpty;
using enum MenuSkin::Look;

namespace {

class Menus : public testing::Test, public RecordingHost {
protected:
    // The ids equal the positions, so a noted command tells which row was chosen.
    static std::vector<BmpMenuItem> Numbered(int count) {
        std::vector<BmpMenuItem> items;
        for (int id = 0; id < count; ++id)
            items.push_back({id});
        return items;
    }

    // Can be called again on the same menu, which then gets a new look and new items. The
    // rectangle ends at 240, 260, the corner the menu grows from.
    void Open(MenuSkin::Look look, std::vector<BmpMenuItem> items, HWND window = {}) {
        menu.Create(window, u"menu",
                    {.rect = RECT::At(40, 100, 200, 160),
                     .look = look,
                     .itemHeight = 30,
                     .rows = 5,
                     .pagedRows = 4,
                     .minWidth = 120,
                     .background = kGreen,
                     .borderColor = kBlue,
                     .highlight = kRed});
        menu.SetHost(this);
        menu.SetItems(std::move(items));
        menu.Show(true);
    }

    void Keys(const std::vector<UINT>& keys) {
        for (const UINT key : keys) {
            menu.OnKeyDown(key, 0);
            menu.OnKeyUp(key, 0);
        }
    }

    void SlowTap(int y) {
        menu.OnLButtonDown({200, y});
        menu.OnTimer(TIMERID_MENU_PRESS);
        menu.OnLButtonUp({200, y});
    }

    /// Answers how many frames it took.
    int Play(Transition transition, HDC dc) {
        RECT dirty{};
        int frame = 0;
        // The call that returns false is not counted, so the result is also the number of the
        // first frame refused.
        while (menu.DrawTransitionFrame(dc, dirty, transition, frame))
            ++frame;
        return frame;
    }

    // No frame is drawn here, so a test can send the next key at once.
    bool StartTransition(CBmpBase&, Transition transition, const RECT&) override {
        Note(u"transition %d", transition);
        return true;
    }

    CBmpPopupMenu menu;
};

}  // namespace

TEST_F(Menus, SizeThemselvesFromTheBottomRightCorner) {
    // Items are 30 high. Three need 90 in the standard look; six exceed the five rows, and four
    // paged rows with 40 for the arrows give 160. Forced paging adds the 40 to two items as well:
    // 60 + 40 = 100. The compact look takes the minimum width and does not grow beyond 150.
    const struct {
        MenuSkin::Look look;
        int items;
        bool forced;
        int width, height;
    } cases[] = {
        {Standard, 3, false, 200, 90}, {Standard, 6, false, 200, 160}, {Standard, 2, true, 200, 100},
        {Compact, 5, false, 120, 150}, {Compact, 9, false, 120, 150},  {Compact, 1, false, 120, 30},
    };
    for (const auto& [look, items, forced, width, height] : cases) {
        menu.Show(false);
        menu.SetForcedPaging(forced);
        Open(look, Numbered(items));
        EXPECT_EQ(menu.GetRect(), (RECT{240 - width, 260 - height, 240, 260})) << items << " items";
    }
}

TEST_F(Menus, MoveTheSelectionByKeysAndWrapOnlyInTheCompactLook) {
    std::vector items = Numbered(7);
    items[1].isSeparator = true;
    items[3].enabled = false;
    // The first arrow key lands on item 0. VK_DOWN then skips the separator to reach 2, and a
    // third one rests on the disabled item 3, where VK_RETURN chooses nothing. Going up, the
    // standard look stays on 0, while the compact one goes from 0 round to 6 and then 5. VK_ESCAPE
    // closes without an event, VK_LEFT with one.
    const struct {
        MenuSkin::Look look;
        std::vector<UINT> keys;
        Events events;
    } cases[] = {
        {Standard, {VK_UP, VK_UP, VK_RETURN}, {"closed menu", "command menu 0"}},
        {Compact, {VK_UP, VK_UP, VK_UP, VK_RETURN}, {"closed menu", "command menu 5"}},
        {Standard, {VK_DOWN, VK_DOWN, VK_RETURN}, {"closed menu", "command menu 2"}},
        {Standard, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, {}},
        {Standard, {VK_LEFT}, {"closed menu"}},
    };
    for (const auto& [look, keys, expected] : cases) {
        Open(look, items);
        Keys(keys);
        EXPECT_EQ(Take(), expected);
        EXPECT_FALSE(menu.IsVisible());
    }
    // An empty menu leaves the key to others.
    Open(Standard, {});
    EXPECT_FALSE(menu.OnKeyDown(VK_DOWN, 0));
}

TEST_F(Menus, LeaveASubMenuByTheLeftKeyAndCloseAltogetherOnAChoiceInIt) {
    Open(Standard, {{.id = 1, .opensSubMenu = true, .subItems = {{11}, {12}}}});
    Keys({VK_RIGHT, VK_LEFT});
    EXPECT_THAT(Take(), ElementsAre("transition 106", "transition 103"));
    // VK_RETURN opens the sub-menu as VK_RIGHT did, and Back leaves it as VK_LEFT did. It is then
    // opened once more, and the transitions up to there are thrown away.
    Keys({VK_RETURN});
    menu.Back();
    Keys({VK_RETURN});
    Take();
    // In the sub-menu too the first VK_DOWN takes the first item, so the second reaches 12.
    Keys({VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_THAT(Take(), ElementsAre("closed menu", "command menu 12"));
    EXPECT_FALSE(menu.IsVisible());
}

TEST_F(Menus, ChooseByAPressThatRestsAndScrollByArrowsAndDrags) {
    TestPhone phone;
    TestWindow window;
    Open(Standard, Numbered(10), window.GetHandle());
    // The menu spans y 100 to 260: 20 for the upper arrow, four rows from 120, and 20 for the
    // lower arrow. A press that does not rest chooses nothing, and the upper arrow does nothing on
    // the first page.
    menu.OnLButtonDown({200, 130});
    menu.OnLButtonUp({200, 130});
    SlowTap(105);
    EXPECT_THAT(Take(), IsEmpty());

    // Ten items in pages of four: the first tap on the arrow goes on by four, the second stops at
    // 6 so that the page stays full, and the third has nowhere to go. The top row is then item 6.
    for (const int y : {250, 250, 250, 130})
        SlowTap(y);
    EXPECT_THAT(Take(), ElementsAre("transition 105", "transition 105", "closed menu", "command menu 6"));

    menu.Show(true);
    menu.OnLButtonDown({200, 230});
    for (const int y : {210, 160})
        menu.OnMouseMove({200, y});
    // The pen has dragged, so neither the timer nor the lift may choose a row. The tap at 121, on
    // the first pixel row below the upper arrow, then finds item 2 at the top.
    menu.OnTimer(TIMERID_MENU_PRESS);
    menu.OnLButtonUp({10, 160});
    SlowTap(121);
    EXPECT_THAT(Take(), ElementsAre("transition 104", "closed menu", "command menu 2"));

    menu.Show(true);
    // A press outside closes the menu, and the menu still takes it, so it does not reach what lies
    // beneath.
    EXPECT_TRUE(menu.OnLButtonDown({10, 10}));
    EXPECT_THAT(Take(), ElementsAre("closed menu"));
}

TEST_F(Menus, EndTheirTransitionsOnWhatAnOrdinaryPaintShows) {
    SkinDefaults::Instance().color = kBlack;
    for (const MenuSkin::Look look : {Standard, Compact}) {
        Open(look, Numbered(10));
        // The canvas called animated is kept from the opening to the paging, so the second
        // transition starts from the picture the first one left.
        const Canvas animated, painted, paged, closed;
        EXPECT_EQ(Play(Transition::MenuOpen, animated), 17);
        menu.Draw(painted, Canvas::kAll);
        EXPECT_TRUE(animated == painted);
        // Without this check a menu that drew nothing at all would pass the comparison above.
        EXPECT_FALSE(animated == closed);

        menu.OnLButtonDown({200, 255});
        menu.OnLButtonUp({200, 255});
        EXPECT_EQ(Play(Transition::MenuPage, animated), 16);
        menu.Draw(paged, Canvas::kAll);
        EXPECT_TRUE(animated == paged);
        EXPECT_FALSE(animated == painted);

        EXPECT_EQ(Play(Transition::MenuClose, closed), 16);
        // Closing must leave the canvas as white as an untouched one.
        EXPECT_TRUE(closed == Canvas());
    }
}
