#pragma once

#include "platform/windows/Windows.h"

inline constexpr DWORD KEYEVENTF_KEYUP = 0x2;
/// Without the key's click.
inline constexpr DWORD KEYEVENTF_SILENT = 0x4;

/// As if the user had pressed or released the key.
inline void keybd_event(UINT key, DWORD flags) {
    PostMessageW(GetForegroundWindow(), flags & KEYEVENTF_KEYUP ? WM_KEYUP : WM_KEYDOWN, key, 0);
}
