#pragma once

// Soft-key bars and their menus. A chosen key or item is posted to the bar's owner as WM_COMMAND. A bar is a window:
// ShowWindow brings it to the front of its owner's bars or hides it.

#include <string>

#include "platform/windows/Windows.h"

/// Owned by its bar.
using HMENU = struct Menu*;

/// Two blank keys with the commands 40004 and 40005, in place of a resource.
inline constexpr DWORD SHCMBF_EMPTYBAR = 0x01;
inline constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x04;
inline constexpr DWORD SHCMBF_HMENU = 0x10;

struct SHMENUBARINFO {
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    HWND hwndMB;  ///< receives the new bar, which is shown
};

bool SHCreateMenuBar(SHMENUBARINFO& info);

/// The bar that is shown for a window of this process.
HWND SHFindMenuBar(HWND window);

inline constexpr DWORD TBIF_TEXT = 1 << 0;
inline constexpr DWORD TBIF_STATE = 1 << 1;
inline constexpr DWORD TBIF_LPARAM = 1 << 2;
inline constexpr DWORD TBIF_BYINDEX = 1 << 3;

struct TBBUTTONINFO {
    DWORD dwMask;
    bool enabled;
    std::u16string text;
    LPARAM lParam;  ///< the key's HMENU, 0 when it has none
};

// Messages to a bar; each answers 0 when there is no such key. wParam is the key's command, or with TBIF_BYINDEX its
// index.
inline constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;    ///< lParam: nonzero to enable
inline constexpr UINT TB_GETBUTTONINFO = WM_USER + 63;  ///< lParam: TBBUTTONINFO*
inline constexpr UINT TB_SETBUTTONINFO = WM_USER + 64;  ///< lParam: const TBBUTTONINFO*

/// A command is also looked for in the sub-menus. Separators count as positions.
enum MenuAddress { MF_BYCOMMAND, MF_BYPOSITION };

bool EnableMenuItem(HMENU menu, UINT item, MenuAddress address, bool enable);

/// Marks one of the commands from `first` to `last`, and clears the others.
bool CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT command);
