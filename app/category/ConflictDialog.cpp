/*
 * Asks a modal question with a dialog built in memory, sized from the screen width and the wrapped
 * message. The layout is measured first, because the template takes its size from it, and the
 * controls are then created from the same rectangles while the dialog initialises. Commands are
 * turned into decisions, and one that yields an answer ends the dialog.
 */
#include "app/category/ConflictDialog.h"

#include "app/ResourceIds.h"
#include "platform/graphics/Fonts.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Shell.h"
#include "platform/windows/Display.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

constexpr int kScreenMargin = 6;
constexpr int kMargin = 3;
constexpr int kPadding = 2;

/// The message, below it the check box, and below that a row of three buttons.
struct Layout {
    Layout(HWND owner, std::u16string_view message) {
        const WindowDC dc(owner);
        // Of the four margins two lie at the edges and two between the buttons. On a screen 480
        // wide a button gets (480 - 12 - 12) / 3 = 152, and the dialog 468, which leaves 6 on
        // either side.
        buttonWidth = (GetSystemMetrics(SM_CXSCREEN) - 2 * kScreenMargin - 4 * kMargin) / 3;
        rowHeight = GetTextExtentPoint(dc, GetWindowTextW(owner)).cy + 2 * kPadding;
        RECT text = RECT::At(0, 0, InnerWidth(), 0);
        // DT_CALCRECT only measures, wrapping at the inner width, so buttonWidth has to be set by
        // now. The extra row leaves some slack below the text.
        messageHeight = rowHeight + DrawTextW(dc, message, text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    }

    int InnerWidth() const { return 3 * buttonWidth + 2 * kMargin; }

    RECT Message() const { return RECT::At(kMargin, kMargin, InnerWidth(), messageHeight); }
    RECT CheckBox() const { return RECT::At(kMargin, Message().bottom + kMargin, InnerWidth(), rowHeight); }
    RECT Button(int column) const {
        return RECT::At(kMargin + column * (buttonWidth + kMargin), CheckBox().bottom + kMargin, buttonWidth,
                        rowHeight);
    }

    DLGTEMPLATE Template() const {
        const SIZE units = GetDialogBaseUnits();
        // A dialog template counts in quarters of the base width and eighths of the base height.
        // With a base width of 8, 468 pixels become 468 * 4 / 8 = 234 units; multiplying first
        // keeps the integer division from losing more than a fraction of a unit.
        return {(Button(2).right + kMargin) * 4 / units.cx, (Button(2).bottom + kMargin) * 8 / units.cy};
    }

    int buttonWidth;
    int rowHeight;
    int messageHeight;
};

void CreateControls(HWND dialog, const Layout& layout, std::u16string_view message) {
    SetWindowTextW(dialog, LoadText(IDS_IMPORT_CAPTION));
    AddDialogControl(dialog, u"STATIC", message, 0, layout.Message());
    AddDialogControl(dialog, u"BUTTON", LoadText(IDS_DUPLICATE_APPLY_TO_ALL), BS_AUTOCHECKBOX, layout.CheckBox(),
                     IDC_DUPLICATE_APPLY_TO_ALL);
    AddDialogControl(dialog, u"BUTTON", LoadText(IDS_DUPLICATE_REPLACE), BS_PUSHBUTTON, layout.Button(0),
                     IDC_DUPLICATE_REPLACE);
    AddDialogControl(dialog, u"BUTTON", LoadText(IDS_DUPLICATE_LEAVE), BS_DEFPUSHBUTTON, layout.Button(1),
                     IDC_DUPLICATE_LEAVE);
    AddDialogControl(dialog, u"BUTTON", LoadText(IDS_CANCEL), BS_PUSHBUTTON, layout.Button(2), IDC_DUPLICATE_CANCEL);
}

std::optional<DuplicateDecision> DecisionOf(HWND dialog, UINT command) {
    using enum DuplicateDecision;
    const bool forAll = IsDlgButtonChecked(dialog, IDC_DUPLICATE_APPLY_TO_ALL);
    switch (command) {
    case IDC_DUPLICATE_REPLACE:
        return forAll ? ReplaceAll : Replace;
    case IDC_DUPLICATE_LEAVE:
        return forAll ? LeaveAll : Leave;
    case IDC_DUPLICATE_CANCEL:
    // The dialog manager sends IDCANCEL for the Escape key, so that counts as the Cancel button
    // does. The check box has no influence here.
    case IDCANCEL:
        return Cancel;
    default:
        // Other commands, such as a click on the check box, are no answer and leave the dialog
        // open.
        return std::nullopt;
    }
}

}  // namespace

DuplicateDecision ConflictDialog(HWND owner, std::u16string_view message) {
    DebugLog(u"Message: %s", message);
    SHInitExtraControls();
    const Layout layout(owner, message);

    // A dialog that cannot be shown, or goes without an answer, must never replace a record.
    DuplicateDecision answer = DuplicateDecision::Cancel;
    DialogBoxIndirect(layout.Template(), owner, [&](HWND dialog, UINT event, WPARAM wParam, LPARAM) {
        if (event == WM_INITDIALOG) {
            CreateControls(dialog, layout, message);
            return true;
        }
        const auto decision = event == WM_COMMAND ? DecisionOf(dialog, LOWORD(wParam)) : std::nullopt;
        if (decision) {
            // The answer travels through the captured variable; the IDOK given to EndDialog is not
            // looked at.
            answer = *decision;
            EndDialog(dialog, IDOK);
        }
        return decision.has_value();
    });
    return answer;
}
