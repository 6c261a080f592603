#pragma once

// The window class "EDIT": one line of text with a caret and a selection. Its text is the window's text. It takes its
// font from WM_SETFONT and asks its parent for colours with WM_CTLCOLOREDIT. Setting the text puts the caret at its
// end.

#include "platform/windows/Windows.h"

inline constexpr DWORD ES_AUTOHSCROLL = 0x80;
inline constexpr DWORD ES_NUMBER = 0x2000;

/// Answers MAKELONG(start, end).
inline constexpr UINT EM_GETSEL = 0xB0;
/// wParam: start; lParam: end, or -1 for the end of the text.
inline constexpr UINT EM_SETSEL = 0xB1;
