#pragma once

// What the shell's bars, menus and dialogs agree on with the phone.

#include <string>
#include <vector>

#include "platform/windows/Messages.h"

/// A soft-key bar: an owned top-level window in the bottom rows that is never activated. Of the visible bars of the
/// foreground window, the phone displays the one that was shown last (ShowWindow counts even when it was visible), and
/// gives it the keys VK_TSOFT1 and VK_TSOFT2. With no such bar the rows are blank.
inline constexpr DWORD WS_EX_SOFTKEYBAR = 1 << 0;

/// A pop-up menu: an owned top-level window that is never activated. While it is visible it lies on top, casts a
/// shadow, and gets all pen and key input, also presses outside it. It is sent WM_CANCELMODE when the foreground
/// changes.
inline constexpr DWORD WS_EX_MENU = 1 << 1;

/// A dialog: the phone dims the work area behind it and rounds its corners.
inline constexpr DWORD WS_EX_DLGMODALFRAME = 1 << 2;

/// Asks a menu, dialog or bar to act as if the user had chosen the command in wParam. It answers 1 when it has such a
/// command and that is enabled, and posts the work so as to answer at once. The phone asks the open menu, else the
/// foreground window when that is a dialog, else the displayed bar.
inline constexpr UINT WM_CHOOSECOMMAND = 0x3F0;

enum DoneButton { SHDB_HIDE, SHDB_SHOW, SHDB_SHOWCANCEL };

/// The button in the title bar: "OK" posts WM_COMMAND with IDOK, the cross of SHDB_SHOWCANCEL posts IDCANCEL. With
/// SHDB_HIDE, as a window starts, the cross minimises it.
bool SHDoneButton(HWND window, DoneButton button);

/// Whether the window wants the title bar's rows for itself.
bool SetTitleBarHidden(HWND window, bool hidden);

/// The file names, such as "VelmoVestiga.exe", of the programs that run on the phone.
std::vector<std::u16string> ListProcesses();
