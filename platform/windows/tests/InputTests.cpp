/*
 * Plays pen and key input on a test phone and checks which window receives it, and at what
 * coordinates. The probes record their messages, so a test acts on the phone, calls Pump to
 * dispatch what arrived, and then reads the records. The cases cover capture, focus, soft key
 * bars, menus, commands, disabled owners and the title bar's button.
 */
#include <gmock/gmock.h>

#include "platform/windows/Chrome.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr RECT kBarRows{0, kWorkArea.bottom, kScreenWidth, kScreenHeight};

struct Input : testing::Test {
    static void Pump() {
        for (MSG message; PeekMessageW(message);) {
            TranslateMessage(message);
            DispatchMessageW(message);
        }
    }

    // Gives the pen positions in the order they were received, relative to the window that
    // received them.
    static std::vector<POINT> Places(const Probe& probe, UINT message) {
        std::vector<POINT> places;
        for (const MSG& seen : probe.messages) {
            if (seen.message == message)
                places.push_back(PenPosition(seen.lParam));
        }
        return places;
    }

    TestPhone phone;
    Probe window{u"Own"};
};

TEST_F(Input, PenStaysWithTheWindowThatItLandsOnUnlessCaptured) {
    const Probe child(u"Child", {.place = {50, 50, 100, 100}, .style = WS_CHILD | WS_VISIBLE, .parent = window});
    phone.Tap(10, 30);
    // The child's corner is at (50, 76) on the screen, so the press at (60, 80) is its (10, 4).
    // The pen lifts at (20, 10), which is (-30, -66): outside the child, yet still sent to it.
    phone.Drag(60, 80, 20, 10, 20);
    Pump();
    EXPECT_THAT(Places(window, WM_LBUTTONUP), ElementsAre(POINT{10, 4}));
    EXPECT_THAT(Places(child, WM_LBUTTONDOWN), ElementsAre(POINT{10, 4}));
    EXPECT_THAT(Places(child, WM_MOUSEMOVE), ElementsAre(POINT{-10, -31}, POINT{-30, -66}));
    EXPECT_THAT(Places(child, WM_LBUTTONUP), ElementsAre(POINT{-30, -66}));

    SetCapture(window);
    // The same point now goes to the capturing window, in that window's coordinates: 80 - 26 = 54.
    phone.Tap(60, 80);
    Pump();
    EXPECT_EQ(Places(window, WM_LBUTTONUP).back(), (POINT{60, 54}));
}

TEST_F(Input, KeysFollowTheFocusWhichOutlastsADialog) {
    const Probe child(u"Child", {.style = WS_CHILD | WS_VISIBLE, .parent = window});
    phone.Key("enter");
    Pump();
    SetFocus(child);
    {
        const Probe dialog(u"Dialog", {.style = WS_POPUP | WS_VISIBLE, .parent = window});
        EXPECT_TRUE(child.Has(WM_KILLFOCUS));
        phone.Key("back");
        Pump();
        EXPECT_THAT(dialog.Got(WM_KEYUP), ElementsAre(VK_ESCAPE));
    }
    // The emoji lies outside the 16-bit range and arrives as two surrogates, so two characters
    // make three WM_CHAR. That the child gets them shows that the focus came back when the dialog
    // went.
    phone.Type("я😀");
    phone.Key("help");
    Pump();
    // Hiding the child hands the focus back to its top-level window, which then gets the down key.
    ShowWindow(child, SW_HIDE);
    phone.Key("down");
    Pump();

    EXPECT_THAT(child.Got(WM_CHAR), ElementsAre(u'я', 0xD83D, 0xDE00));
    EXPECT_THAT(window.Got(WM_CHAR), ElementsAre(u'\r'));
    EXPECT_THAT(window.Got(WM_KEYDOWN), ElementsAre(VK_RETURN, VK_DOWN));
    EXPECT_TRUE(window.Has(WM_HELP));
}

TEST_F(Input, SoftKeysGoToTheBarShownLastAndAMenuTakesEverything) {
    const Probe::Shape bar{.place = kBarRows, .exStyle = WS_EX_SOFTKEYBAR, .parent = window};
    const Probe first(u"Bar", bar), second(u"Bar", bar);
    phone.Key("softleft");
    // The second bar was created last and took the first soft key. Showing the first again puts it
    // ahead for the next one.
    ShowWindow(first, SW_SHOW);
    phone.Key("softright");
    Probe menu(u"Menu", {.place = {100, 200, 240, 294}, .exStyle = WS_EX_MENU, .parent = window});
    phone.Key("softleft");
    // This tap is far outside the menu, whose corner is at (100, 200), but the menu still gets it,
    // as (130, -190).
    phone.Tap(230, 10);
    Pump();

    EXPECT_EQ(phone.Front(), "Own");
    EXPECT_THAT(second.Got(WM_KEYUP), ElementsAre(VK_TSOFT1));
    EXPECT_THAT(first.Got(WM_KEYUP), ElementsAre(VK_TSOFT2));
    EXPECT_THAT(menu.Got(WM_KEYUP), ElementsAre(VK_TSOFT1));
    EXPECT_THAT(Places(menu, WM_LBUTTONDOWN), ElementsAre(POINT{130, -190}));

    const Probe other(u"Other");
    Pump();
    EXPECT_TRUE(menu.Has(WM_CANCELMODE));
}

TEST_F(Input, CommandIsChosenAfterWhatWasTypedBeforeIt) {
    EXPECT_FALSE(phone.TryChoose(5));
    Probe bar(u"Bar", {.place = kBarRows, .exStyle = WS_EX_SOFTKEYBAR, .parent = window});
    bar.handler = [&](const MSG& message) -> std::optional<LRESULT> {
        if (message.message != WM_CHOOSECOMMAND)
            return std::nullopt;
        // Says yes to command 5 only when all three typed characters have already reached the
        // window, which makes the answer a check of the order.
        return message.wParam == 5 && window.Got(WM_CHAR).size() == 3;
    };
    phone.Type("abc");
    EXPECT_TRUE(phone.TryChoose(5));
    EXPECT_FALSE(phone.TryChoose(6));
}

TEST_F(Input, DisabledOwnerTakesNoneAndLeavesTheFrontToItsDialog) {
    SHDoneButton(window, SHDB_SHOW);
    EnableWindow(window, false);
    const Probe dialog(u"Dialog", {{20, 100, 220, 200}, 0, WS_POPUP | WS_VISIBLE, WS_EX_DLGMODALFRAME, window});
    phone.Tap(10, 30);
    // Lands on the title bar's button, which would send WM_COMMAND if the window were enabled.
    phone.Tap(230, 10);
    Pump();
    EXPECT_FALSE(window.Has(WM_LBUTTONDOWN) || window.Has(WM_COMMAND));

    const Probe other(u"Other");
    // The marked handle asks for the window's topmost dialog, so the dialog comes to the front and
    // not its disabled owner.
    SetForegroundWindow(WithOwnedWindows(window));
    EXPECT_EQ(phone.Front(), "Dialog");
}

TEST_F(Input, TitleBarButtonConfirmsCancelsOrMinimises) {
    for (const DoneButton button : {SHDB_SHOW, SHDB_SHOWCANCEL}) {
        SHDoneButton(window, button);
        phone.Tap(225, 12);
    }
    // Pressed on the button but lifted away from it: this adds no command, and the window sees no
    // WM_LBUTTONUP either.
    phone.Drag(225, 12, 100, 12, 0);
    Pump();
    EXPECT_THAT(window.Got(WM_COMMAND), ElementsAre(IDOK, IDCANCEL));
    EXPECT_THAT(window.Got(WM_LBUTTONUP), IsEmpty());

    SHDoneButton(window, SHDB_HIDE);
    // With the button hidden, the same spot minimises the window.
    phone.Tap(225, 12);
    EXPECT_EQ(phone.Front(), "Idle");
}

}  // namespace
