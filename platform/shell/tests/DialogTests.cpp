/*
 * Runs modal dialogs on the program's thread while the test's thread plays the user. Ask and Start
 * return a future at once, WaitForDialog holds the test until the dialog is in front, and then
 * keys, taps or messages end it. The future is read last, because it blocks until the dialog has
 * been answered.
 */
#include "platform/shell/Dialogs.h"
#include "platform/shell/tests/ShellFixture.h"
#include "platform/windows/Display.h"

namespace {

class Dialogs : public ShellTest {
protected:
    // The lambda copies the style and the text, because it may run after Ask has returned.
    std::future<int> Ask(UINT style, std::u16string text = u"Delete this place, with its photo and voice note?") {
        return Start([=, this] { return MessageBoxW(m_window, text, u"Viravudi", style); });
    }

    // Next takes the oldest WM_KEYUP that the window has received. If the release of the key that
    // closed the dialog had leaked through, it would be found before that of "up".
    void ExpectOwnerBackInUse() {
        EXPECT_EQ(GetForegroundWindow(), m_window);
        m_phone.Key("up");
        EXPECT_EQ(Next(WM_KEYUP), VK_UP) << "no key of the dialog's reaches the owner";
    }
};

TEST_F(Dialogs, AMessageBoxAnswersToTheKeys) {
    // With MB_DEFBUTTON2 the box starts on No, so enter alone gives IDNO, while left moves to Yes
    // first. Back gives IDOK where OK is the sole button, and IDNO in a Yes/No box.
    const struct {
        UINT style;
        std::initializer_list<const char*> keys;
        int answer;
    } cases[] = {
        {MB_OK | MB_ICONINFORMATION, {"back"}, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {"enter"}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING, {"enter"}, IDNO},
        {MB_YESNO | MB_DEFBUTTON2, {"left", "enter"}, IDYES},
        {MB_YESNO, {"back"}, IDNO},
        {MB_RETRYCANCEL, {"right", "enter"}, IDCANCEL},
        {MB_RETRYCANCEL | MB_ICONERROR, {"enter"}, IDRETRY},
    };
    for (const auto& [style, keys, answer] : cases) {
        auto result = Ask(style);
        WaitForDialog();
        Shoot("message-" + std::to_string(style));
        Keys(keys);
        EXPECT_EQ(result.get(), answer) << style;
        ExpectOwnerBackInUse();
    }
}

TEST_F(Dialogs, AMessageBoxWithTheLongestPathFits) {
    std::u16string path = u"\\Storage Card\\";
    // The path grows from 14 characters by 9 at a time. Behind "Storage" and its space it is one
    // long word, so wrapping between words is not enough to make it fit.
    while (path.size() < MAX_PATH - 10)
        path += u"Holidays_";
    auto result = Ask(MB_YESNO | MB_ICONQUESTION, u"The card holds an earlier export. Replace it?\n" + path + u".vdb");
    const HWND dialog = WaitForDialog();
    Shoot("message-long");
    // The intersection equals the dialog's rectangle just when the whole dialog lies within the
    // work area.
    EXPECT_EQ(Intersection(GetWindowRect(dialog), kWorkArea), GetWindowRect(dialog));

    // A Yes/No box has no OK, so this must be refused and leave the box open for the tap.
    EXPECT_FALSE(m_phone.TryChoose(IDOK));
    TapMiddleOf(GetDlgItem(dialog, IDYES));
    EXPECT_EQ(result.get(), IDYES);
}

TEST_F(Dialogs, AMessageBoxClosedFromOutsideGivesTheHarmlessAnswer) {
    // The command is in the low word, 2 for IDCANCEL and 7 for IDNO. The high word is filled to
    // show that it has no influence.
    const struct {
        UINT style, message;
        WPARAM wParam;
        int answer;
    } cases[] = {
        {MB_OK, WM_COMMAND, 0xABCD0002, IDOK},
        {MB_YESNO, WM_COMMAND, 0xABCD0002, IDNO},
        {MB_YESNO, WM_COMMAND, 0xABCD0007, IDNO},
        {MB_RETRYCANCEL, WM_CLOSE, 0, IDCANCEL},
    };
    for (const auto& [style, message, wParam, answer] : cases) {
        auto result = Ask(style);
        SendMessageW(WaitForDialog(), message, wParam, 0);
        EXPECT_EQ(result.get(), answer);
    }
}

TEST_F(Dialogs, ASecondBoxGivesWayToTheFirstAndTheLastGoesWithItsOwner) {
    auto first = Ask(MB_YESNO);
    const HWND outer = WaitForDialog();
    // The program's thread is still inside the first box, so it is that box's message loop that
    // has to dispatch this work.
    auto second = Ask(MB_OK);
    // Without `outer` the wait could end at once with the first box, which is a dialog in front as
    // well.
    WaitForDialog(outer);
    EXPECT_TRUE(m_phone.Choose(IDOK));
    EXPECT_EQ(second.get(), IDOK);
    EXPECT_EQ(GetForegroundWindow(), outer);

    PostMessageW(m_window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.get(), IDNO);
}

TEST_F(Dialogs, ATemplateDialogGrowsItsButtonsForAFinger) {
    // These ids have the top bit of a word set. Passed through a signed 16-bit type, 0x8802 would
    // come back negative and not equal kKeep.
    enum { kReplace = 0x8801, kKeep, kCancel, kForAll };
    bool forAll = false;
    const DialogProc procedure = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            SetWindowTextW(dialog, u"Import");
            AddDialogControl(dialog, u"STATIC",
                             u"“Munich 001” is already in your journal. Replace it with the one from the card?", 0,
                             RECT::At(3, 3, 222, 68));
            AddDialogControl(dialog, u"BUTTON", u"Do the same for all", BS_AUTOCHECKBOX, RECT::At(3, 74, 222, 20),
                             kForAll);
            // The buttons start at 3, 78 and 153 and end at 225 of 228. Their ids follow the order
            // of the enum, so the texts must keep that order too.
            for (int index = 0; const auto* text : {u"Replace", u"Keep", u"Cancel"}) {
                AddDialogControl(dialog, u"BUTTON", text, BS_PUSHBUTTON, RECT::At(3 + index * 75, 97, 72, 20),
                                 kReplace + index);
                ++index;
            }
        } else if (LOWORD(wParam) != kForAll) {
            forAll = IsDlgButtonChecked(dialog, kForAll);
            EndDialog(dialog, LOWORD(wParam));
        }
        return true;
    };
    const auto show = [&] { return DialogBoxIndirect({228, 120}, m_window, procedure); };

    auto result = Start(show);
    const HWND dialog = WaitForDialog();
    const RECT box = GetWindowRect(GetDlgItem(dialog, kForAll)), keep = GetWindowRect(GetDlgItem(dialog, kKeep));
    // The template asks for buttons 20 high at 97, just below a check box that ends at 94. As they
    // grow to 32 or more, they must neither cover the box nor leave the dialog.
    EXPECT_GE(keep.Height(), 32);
    EXPECT_LE(box.bottom, keep.top);
    EXPECT_EQ(Intersection(keep, GetWindowRect(dialog)), keep);
    TapMiddleOf(GetDlgItem(dialog, kForAll));
    Shoot("template-dialog");
    TapMiddleOf(GetDlgItem(dialog, kKeep));
    EXPECT_EQ(result.get(), kKeep);
    EXPECT_TRUE(forAll);

    result = Start(show);
    WaitForDialog();
    // The choice toggles the box once and the keys toggle it back. As forAll is still true from
    // the first run, it turns false only if "back" reaches the procedure and the box is read
    // again.
    EXPECT_TRUE(m_phone.Choose(kForAll));
    Keys({"up", "enter", "back"});
    EXPECT_EQ(result.get(), IDCANCEL);
    EXPECT_FALSE(forAll);
    ExpectOwnerBackInUse();
}

}  // namespace
