/*
 * Builds soft-key bars from a menu file on the phone, then opens, walks and closes their menus by
 * pen and by key. Tap and Key wait until the pop-up has changed and return where it is then: an
 * empty RECT means that it has closed, and the parent's RECT that a sub-menu has given way.
 * Choices are checked by the WM_COMMAND that reaches the owner. The constructor makes bar 1 and
 * fetches the menu of its right key.
 */
#include "platform/graphics/Theme.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/tests/ShellFixture.h"
#include "platform/windows/Display.h"

namespace {

// Indentation puts an item below the one before it. An item with 0 opens a menu in place of
// sending a command, and a lone "-" is a separator.
constexpr char kMenus[] = R"(
bar 1
  10 Back
  0 Menu
    20 New place
    21 Delete
    -
    0 Sort by
      30 Name
      31 Newest first
    22 About
bar 2
  0 Seven
    41 One
    42 Two
    43 Three
    -
    44 Four
    45 Five, with a wording that is too long for the screen
    -
    46 Six
    47 Seven
)";
// kSortPosition counts from 0 and includes the separator: New place 0, Delete 1, separator 2, Sort
// by 3.
constexpr UINT kBack = 10, kNew = 20, kDelete = 21, kAbout = 22, kByName = 30, kByDate = 31, kSortPosition = 3;
constexpr POINT kLeftKey{60, 307}, kRightKey{180, 307};

class MenuBar : public ShellTest {
protected:
    MenuBar() {
        // The file has to be there before Create asks for a bar from it.
        WritePhoneFile(u"\\Windows\\shell_tests.0409.menus", kMenus);
        m_bar = Create(1);
        // With TBIF_BYINDEX the 1 below is a position, that of the right key, whose lParam holds
        // the menu it opens.
        TBBUTTONINFO key{TBIF_BYINDEX | TBIF_LPARAM};
        SendMessageW(m_bar, TB_GETBUTTONINFO, 1, reinterpret_cast<LPARAM>(&key));
        m_menu = reinterpret_cast<HMENU>(key.lParam);
    }

    HWND Create(UINT id, DWORD flags = SHCMBF_HMENU) {
        SHMENUBARINFO info{m_window, flags, id};
        // The lambda may refer to the local `info`, because Call returns after it has run.
        return Call([&] { return SHCreateMenuBar(info); }) ? info.hwndMB : HWND{};
    }

    static RECT Popup() {
        const HWND popup = FindWindowW(u"PopupMenu", nullptr);
        return IsWindowVisible(popup) ? GetWindowRect(popup) : RECT{};
    }

    /// Does something, and answers where the menu is once that has changed.
    RECT PopupAfter(const std::function<void()>& action) {
        // Taken before the action, so that even a quick change is noticed. An action that should
        // leave the menu as it is must go to m_phone directly, since no change fails the test
        // here.
        const RECT before = Call(Popup);
        action();
        EXPECT_TRUE(Becomes([&] { return Popup() != before; }));
        return Call(Popup);
    }

    RECT Tap(POINT point) {
        return PopupAfter([&] { m_phone.Tap(point.x, point.y); });
    }

    RECT Key(const char* name) {
        return PopupAfter([&] { m_phone.Key(name); });
    }

    HWND m_bar;
    HMENU m_menu;
};

TEST_F(MenuBar, KeysAnswerToPenAndButtonsUnlessGreyed) {
    m_phone.Tap(kLeftKey.x, kLeftKey.y);
    EXPECT_EQ(Next(WM_COMMAND), kBack);
    m_phone.Key("softleft");
    EXPECT_EQ(Next(WM_COMMAND), kBack);

    // Lifting the pen away from the key must choose nothing. A command from this, or from the
    // greyed key further down, would be found by the last Next ahead of kByDate.
    m_phone.Drag(kLeftKey.x, kLeftKey.y, kLeftKey.x, 100);
    Shoot();
    EXPECT_TRUE(SendMessageW(m_bar, TB_ENABLEBUTTON, kBack, false));
    // kNew is in the menu and not a key of the bar, so there is no button to disable.
    EXPECT_FALSE(SendMessageW(m_bar, TB_ENABLEBUTTON, kNew, false));
    m_phone.Key("softleft");
    EXPECT_FALSE(m_phone.TryChoose(kBack));
    EXPECT_TRUE(m_phone.Choose(kByDate));
    EXPECT_EQ(Next(WM_COMMAND), kByDate);
}

TEST_F(MenuBar, ThePenGoesThroughSubMenusAndClosesTheMenuFromOutside) {
    Call([&] {
        EnableMenuItem(m_menu, kDelete, MF_BYCOMMAND, false);
        // The second call must take the mark from kByName, which the pixel counts in the
        // sub-menu's two rows confirm.
        CheckMenuRadioItem(m_menu, kByName, kByDate, kByName);
        CheckMenuRadioItem(m_menu, kByName, kByDate, kByDate);
    });
    const RECT menu = Tap(kRightKey);
    Shoot("menu");
    // This hits the greyed Delete. The menu must stay, so PopupAfter cannot be used.
    m_phone.Tap(180, menu.top + 55);
    const RECT subMenu = Tap({180, menu.bottom - 55});
    const Screenshot marks = Shoot("sub-menu");
    EXPECT_EQ(marks.Count(RECT::At(200, subMenu.bottom - 70, 34, 30), theme::kAccent), 0);
    EXPECT_GT(marks.Count(RECT::At(200, subMenu.bottom - 36, 34, 30), theme::kAccent), 0);

    EXPECT_EQ(Tap({180, subMenu.top + 20}), menu);
    // The tap closes the menu but must not press the key under it, or kBack would be found below
    // before kByName.
    EXPECT_EQ(Tap(kLeftKey), RECT{});

    Tap(kRightKey);
    Tap({180, menu.bottom - 55});
    EXPECT_EQ(Tap({180, subMenu.bottom - 55}), RECT{});
    EXPECT_EQ(Next(WM_COMMAND), kByName);
}

TEST_F(MenuBar, TheKeysPassOverWhatCannotBeChosen) {
    Call([&] { EnableMenuItem(m_menu, kDelete, MF_BYCOMMAND, false); });
    const RECT menu = Key("softright");
    // The first down goes to New place, the second passes over the greyed Delete and the separator
    // to Sort by.
    Keys({"down", "down"});
    Shoot("menu-keys");
    Key("right");
    EXPECT_EQ(Key("back"), menu);
    Keys({"enter", "down", "enter"});
    EXPECT_EQ(Next(WM_COMMAND), kByDate);

    // Greying Sort by also puts the items below it out of reach, and the second down now leads
    // from New place to About.
    Call([&] { EnableMenuItem(m_menu, kSortPosition, MF_BYPOSITION, false); });
    EXPECT_FALSE(m_phone.TryChoose(kByName));
    Key("softright");
    EXPECT_EQ(Key("back"), RECT{});
    Key("softright");
    Keys({"down", "down", "enter"});
    EXPECT_EQ(Next(WM_COMMAND), kAbout);
}

TEST_F(MenuBar, SevenItemsFitAndTheMenuGoesWithItsBarOrTheForeground) {
    const HWND bar = Create(2);
    const RECT menu = Tap(kLeftKey);
    Shoot("menu-of-seven");
    EXPECT_EQ(Intersection(menu, kWorkArea), menu);
    Tap({60, menu.bottom - 20});
    EXPECT_EQ(Next(WM_COMMAND), 47u);

    Tap(kLeftKey);
    EXPECT_EQ(PopupAfter([&] { Call([&] { DestroyWindow(bar); }); }), RECT{});
    // With bar 2 destroyed, bar 1 is on display again and its right key opens the menu.
    Tap(kRightKey);
    EXPECT_EQ(PopupAfter([&] { ShowWindow(m_window, SW_MINIMIZE); }), RECT{});
}

TEST_F(MenuBar, TheOneShownLastIsInUse) {
    EXPECT_FALSE(Create(99));
    const HWND blank = Create(0, SHCMBF_EMPTYBAR);
    EXPECT_EQ(SHFindMenuBar(m_window), blank);
    const RECT rightKey{125, kWorkArea.bottom, kScreenWidth, kScreenHeight};
    // Each pixel in the bar's colour means that the right key shows nothing.
    EXPECT_EQ(Shoot().Count(rightKey, theme::kBar), rightKey.Width() * rightKey.Height());
    const TBBUTTONINFO key{TBIF_TEXT | TBIF_STATE, true, u"Done"};
    // Without TBIF_BYINDEX the key is named by its command, 40005, which the right key then sends.
    EXPECT_TRUE(SendMessageW(blank, TB_SETBUTTONINFO, 40005, reinterpret_cast<LPARAM>(&key)));
    EXPECT_LT(Shoot().Count(rightKey, theme::kBar), rightKey.Width() * rightKey.Height());
    m_phone.Key("softright");
    EXPECT_EQ(Next(WM_COMMAND), 40005u);

    Call([&] { ShowWindow(m_bar, SW_SHOW); });
    EXPECT_EQ(SHFindMenuBar(m_window), m_bar);
    m_phone.Key("softleft");
    EXPECT_EQ(Next(WM_COMMAND), kBack);
}

}  // namespace
