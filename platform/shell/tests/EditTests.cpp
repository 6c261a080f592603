/*
 * Types, taps and sends messages to one EDIT control and compares its text and selection with a
 * string in which bars mark the caret. A test calls Create first, which makes the control on the
 * program's thread and gives it the focus. Input through the phone arrives some time later, so
 * ExpectState polls until the state matches.
 */
#include "platform/base/Text.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Theme.h"
#include "platform/shell/Edit.h"
#include "platform/shell/Shell.h"
#include "platform/shell/tests/ShellFixture.h"
#include "platform/windows/Display.h"

namespace {

// kPlace is relative to the program's window. kOnScreen takes that window's client area to start
// at the left edge and at the top of the work area.
constexpr RECT kPlace = RECT::At(20, 40, 200, 20);
constexpr RECT kOnScreen = kPlace.Moved(0, kWorkArea.top);

class Edit : public ShellTest {
protected:
    void Create(DWORD style, std::u16string_view text = {}) {
        m_edit = Call([&] {
            const HWND edit = CreateWindowExW(WS_EX_LEFT, u"EDIT", text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style,
                                              kPlace.left, kPlace.top, kPlace.Width(), kPlace.Height(), m_window);
            SetFocus(edit);
            return edit;
        });
    }

    /// The text, with "|" at the caret or at both ends of the selection.
    std::string State() const {
        const LRESULT selection = SendMessageW(m_edit, EM_GETSEL, 0, 0);
        // The bar at the end goes in first, as it does not shift the start. With 1 to 2 selected,
        // "abc" becomes "ab|c" and then "a|b|c".
        std::u16string text = GetWindowTextW(m_edit).insert(HIWORD(selection), u"|");
        return ToUtf8(LOWORD(selection) == HIWORD(selection) ? text : text.insert(LOWORD(selection), u"|"));
    }

    void ExpectState(const std::string& expected) {
        EXPECT_TRUE(Becomes([&] { return State() == expected; })) << State() << " is not " << expected;
    }

    void Send(UINT message, WPARAM wParam, LPARAM lParam = 0) { SendMessageW(m_edit, message, wParam, lParam); }

    HWND m_edit{};
};

TEST_F(Edit, TakesAnyScriptAndNeverSplitsACharacter) {
    Create(0, u"Cafe\u0301");
    m_phone.Type("😀Я東");
    ExpectState("Cafe\u0301😀Я東|");
    Keys({"left", "left", "enter"});
    ExpectState("Cafe\u0301😀|Я東");
    // Just WM_CHAR deletes backwards. If WM_KEYDOWN did so too, the accented e would go along with
    // the emoji. Delete then takes the Я, and left steps over the e and its accent as one.
    Send(WM_KEYDOWN, VK_BACK);
    Send(WM_CHAR, VK_BACK);
    Send(WM_KEYDOWN, VK_DELETE);
    Send(WM_KEYDOWN, VK_LEFT);
    ExpectState("Caf|e\u0301東");

    // A low half without a high one before it, and a high half with no low one after it, must
    // leave no trace in the text.
    for (const WCHAR half : {0xDC00, 0xD83D})
        Send(WM_CHAR, half);
    // Offset 4 lies between the e at 3 and its accent, so the selection widens to end at 5.
    Send(EM_SETSEL, 1, 4);
    ExpectState("C|afe\u0301|東");
    m_phone.Type("x");
    ExpectState("Cx|東");
    Send(EM_SETSEL, 0, -1);
    Send(WM_CHAR, VK_BACK);
    // The field is empty by now, and a further backspace must do no harm.
    Send(WM_CHAR, VK_BACK);
    ExpectState("|");
}

TEST_F(Edit, ANumberFieldTakesOnlyDigits) {
    Create(ES_NUMBER);
    m_phone.Type("4a-.😀8");
    ExpectState("48|");
}

TEST_F(Edit, ThePenPlacesTheCaretAndSelects) {
    Create(0, u"Munich القاهرة");
    // The width is measured in the font of a screen DC, so it matches as long as the control draws
    // with the same font and starts at its left edge.
    const auto xAfter = [](std::u16string_view text) {
        return kOnScreen.left + GetTextExtentPoint(WindowDC({}), text).cx;
    };
    const int y = kOnScreen.top + 10;
    m_phone.Tap(xAfter(u"Mu"), y);
    ExpectState("Mu|nich القاهرة");
    // The pen moves backwards here, yet the selection is reported with its lower end first.
    m_phone.Drag(xAfter(u"Munich"), y, xAfter(u"M"), y);
    ExpectState("M|unich| القاهرة");
    const Screenshot shot = Shoot("edit-selection");
    EXPECT_GT(shot.Count(kOnScreen, theme::kSelection), 0);
    EXPECT_EQ(shot.Count({xAfter(u"Munich"), 0, kScreenWidth, kScreenHeight}, theme::kSelection), 0);
}

TEST_F(Edit, ScrollsToKeepTheCaretInViewInAFontThatItsOwnerHasDeleted) {
    Create(0, u"A name that is a good deal wider than the field it is typed into");
    // The temporary UniqueFont deletes the font at the end of this statement, while the control
    // has to go on drawing with it.
    Call([&] { Send(WM_SETFONT, reinterpret_cast<WPARAM>(UniqueFont(CreateFontIndirectW({-16})).get())); });
    // Looks at a column one pixel wide and 20 high, and takes more than 16 accent pixels for the
    // caret.
    const auto caretAt = [&](int x) { return Shoot().Count(RECT::At(x, kOnScreen.top, 1, 20), theme::kAccent) > 16; };
    EXPECT_TRUE(caretAt(kOnScreen.right - 1));
    Shoot("edit-scrolled");
    Send(WM_KEYDOWN, VK_HOME);
    EXPECT_TRUE(caretAt(kOnScreen.left));
}

TEST_F(Edit, ASubclassMayRewriteTheTextAfterEveryUnit) {
    Create(0, u"ab");
    // Static, because a lambda that converts to a WNDPROC cannot capture anything.
    static WNDPROC original;
    const WNDPROC rewriting = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const LRESULT result = original(window, message, wParam, lParam);
        if (message == WM_CHAR) {
            const WORD caret = LOWORD(SendMessageW(window, EM_GETSEL, 0, 0));
            // The emoji comes as two WM_CHAR messages, so the text is also replaced between its
            // halves, and the control must still join them.
            SetWindowTextW(window, FoldCase(GetWindowTextW(window)));
            SendMessageW(window, EM_SETSEL, caret, caret);
        }
        return result;
    };
    Call([&] {
        // The program may use this slot for itself, so the control must work whatever it holds.
        SetWindowLongW(m_edit, GWL_USERDATA, 42);
        original =
            reinterpret_cast<WNDPROC>(SetWindowLongW(m_edit, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(rewriting)));
    });
    m_phone.Key("left");
    m_phone.Type("X😀Y");
    ExpectState("ax😀y|b");
}

TEST_F(Edit, TheInputPanelTellsTheTopLevelWindowWhenItComesAndGoes) {
    Create(0);
    // Next removes the message that it finds, so the second round waits for a notice of its own.
    for (const SipState state : {SIP_UP, SIP_DOWN}) {
        EXPECT_TRUE(SHSipPreference(m_edit, state));
        EXPECT_EQ(Next(WM_SETTINGCHANGE), SPI_SETSIPINFO);
        EXPECT_EQ(bool(SipGetInfo().fdwFlags & SIPF_ON), state == SIP_UP);
    }
}

}  // namespace
