/*
 * Asks for a latitude and a longitude in a small dialog that is built in code when it opens. OK
 * reads both fields and closes the dialog only if they name a place; Cancel returns nothing.
 */
#include "phone/standins/PositionDialog.h"

#include "platform/base/Format.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Edit.h"
#include "platform/shell/Resources.h"

namespace {

/// The numbers in GoogleMaps.0409.strings. A field and a button have that of their label as their id.
enum TextId : int { kOk = IDOK, kCancel = IDCANCEL, kCaption = 10, kLatitude, kLongitude, kNoSuchPlace };

constexpr int kWidth = 200;
constexpr int kLabelHeight = 18, kFieldTop = 22, kFieldHeight = 26, kFieldIndent = 8, kRowHeight = 60;
// The buttons follow two rows of fields, at 2 * 60 + 4 = 124, which makes the dialog 124 + 34 =
// 158 high.
constexpr int kButtonsTop = 2 * kRowHeight + 4, kButtonWidth = 96, kButtonHeight = 34;

std::u16string TextOf(TextId id) {
    return LoadStringW(nullptr, id).value_or(u"");
}

// Places a label and the field below it: for the longitude, top is 60 and the field begins at 82.
// The field gets the id by which the dialog reads it back.
void AddField(HWND dialog, TextId id, int top, std::u16string_view value) {
    AddDialogControl(dialog, u"STATIC", TextOf(id), 0, RECT::At(0, top, kWidth, kLabelHeight));
    AddDialogControl(dialog, u"EDIT", value, ES_AUTOHSCROLL,
                     RECT::At(0, top + kFieldTop, kWidth, kFieldHeight).Inset(kFieldIndent, 0), id);
}

void AddButton(HWND dialog, TextId id, int left, DWORD style) {
    AddDialogControl(dialog, u"BUTTON", TextOf(id), style, RECT::At(left, kButtonsTop, kButtonWidth, kButtonHeight),
                     id);
}

void Build(HWND dialog, std::optional<MapPosition> start) {
    SetWindowTextW(dialog, TextOf(kCaption));
    // Written with a decimal point, as MapPosition::Parse can read it, so an unchanged start
    // position can be confirmed with OK.
    AddField(dialog, kLatitude, 0, start ? Format(u"%f", start->latitude) : u"");
    AddField(dialog, kLongitude, kRowHeight, start ? Format(u"%f", start->longitude) : u"");
    AddButton(dialog, kOk, 0, BS_DEFPUSHBUTTON);
    // Ends at the right edge: it begins at 200 - 96 = 104, 8 after the end of the OK button.
    AddButton(dialog, kCancel, kWidth - kButtonWidth, BS_PUSHBUTTON);
}

}  // namespace

std::optional<MapPosition> AskForPosition(HWND owner, std::optional<MapPosition> start) {
    // Lives outside the procedure, so that the result outlasts the dialog.
    std::optional<MapPosition> typed;
    const auto procedure = [&](HWND dialog, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_INITDIALOG) {
            Build(dialog, start);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        } else if (LOWORD(wParam) == IDOK) {
            // Parsed while the dialog is still open, as its fields are needed for it. After a
            // mistake a warning appears and the fields keep their text, ready to be corrected.
            typed = MapPosition::Parse(GetWindowTextW(GetDlgItem(dialog, kLatitude)),
                                       GetWindowTextW(GetDlgItem(dialog, kLongitude)));
            if (typed)
                EndDialog(dialog, IDOK);
            else
                MessageBoxW(dialog, TextOf(kNoSuchPlace), TextOf(kCaption), MB_OK | MB_ICONWARNING);
        }
        return true;
    };
    // The typed position counts only if the dialog ended with OK.
    return DialogBoxIndirect({kWidth, kButtonsTop + kButtonHeight}, owner, procedure) == IDOK ? typed : std::nullopt;
}
