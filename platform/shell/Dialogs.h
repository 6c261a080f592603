#pragma once

// Modal dialogs. Each is a top-level window of class "Dialog" that disables its owner, takes the foreground and runs
// its own message loop. The owner is active again when the call returns.

#include <functional>
#include <string>
#include <vector>

#include "platform/windows/Windows.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;

inline constexpr int IDRETRY = 4;

/// The id of the button that was chosen; 0 when the box could not be shown. The back key and WM_CLOSE choose the
/// harmless one.
int MessageBoxW(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style);

// Styles of the controls "STATIC" and "BUTTON", which are made with CreateWindowExW. A button reports WM_COMMAND.
inline constexpr DWORD BS_PUSHBUTTON = 0;
inline constexpr DWORD BS_DEFPUSHBUTTON = 1;
inline constexpr DWORD BS_AUTOCHECKBOX = 3;

/// The client size of a centred dialog with a caption, in dialog units.
struct DLGTEMPLATE {
    int cx, cy;
};

/// The pixels of 4 horizontal and of 8 vertical dialog units. A unit is one pixel here, so no rounding clips a control.
SIZE GetDialogBaseUnits();

/// Answers true for a message that it has dealt with. On WM_INITDIALOG it sets the caption with SetWindowTextW and
/// makes the controls, in the pixels of the area below the caption. After that it gets WM_COMMAND, where
/// WM_CLOSE and the back key arrive as IDCANCEL.
using DialogProc = std::function<bool(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)>;

/// What was given to EndDialog; -1 when the dialog could not be shown.
int DialogBoxIndirect(const DLGTEMPLATE& dialog, HWND owner, const DialogProc& procedure);
void EndDialog(HWND dialog, int result);

/// CreateWindowExW for a visible child.
HWND AddDialogControl(HWND dialog, std::u16string_view className, std::u16string_view text, DWORD style,
                      const RECT& place, int id = 0);

HWND GetDlgItem(HWND dialog, int id);
bool IsDlgButtonChecked(HWND dialog, int id);

struct OPENFILENAMEEX {
    HWND hwndOwner;
    std::u16string lpstrFile;  ///< receives the path
};

/// Lets the user pick a picture from "\My Documents\My Pictures" or the storage card. False when none was picked.
bool GetOpenFileNameEx(OPENFILENAMEEX& options);
