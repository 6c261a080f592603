#pragma once

#include <optional>
#include <string_view>

#include "platform/graphics/Geometry.h"

/// The same number in every process. Always even, so that callers may use the lowest bit as a flag. HWND{} is none.
enum HWND : DWORD {};

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr WORD LOWORD(std::uintptr_t value) {
    return WORD(value);
}

constexpr WORD HIWORD(std::uintptr_t value) {
    return WORD(value >> 16);
}

constexpr DWORD MAKELONG(int low, int high) {
    return WORD(low) | DWORD{WORD(high)} << 16;
}

/// The position in a pen message's lParam, in client coordinates.
constexpr POINT PenPosition(LPARAM lParam) {
    return {std::int16_t(LOWORD(lParam)), std::int16_t(HIWORD(lParam))};
}

inline constexpr UINT WM_CREATE = 0x01;  ///< lParam: CREATESTRUCT*; an answer of -1 fails the creation
inline constexpr UINT WM_DESTROY = 0x02;
inline constexpr UINT WM_SIZE = 0x05;
inline constexpr UINT WM_ACTIVATE = 0x06;  ///< wParam: WA_ACTIVE or WA_INACTIVE; lParam: the other window
inline constexpr UINT WM_SETFOCUS = 0x07;
inline constexpr UINT WM_KILLFOCUS = 0x08;
inline constexpr UINT WM_SETTEXT = 0x0C;  ///< sent after SetWindowTextW has stored the text
inline constexpr UINT WM_PAINT = 0x0F;
inline constexpr UINT WM_CLOSE = 0x10;
inline constexpr UINT WM_QUIT = 0x12;
inline constexpr UINT WM_ERASEBKGND = 0x14;
inline constexpr UINT WM_SETTINGCHANGE = 0x1A;
inline constexpr UINT WM_CANCELMODE = 0x1F;
inline constexpr UINT WM_SETFONT = 0x30;   ///< wParam: HFONT
inline constexpr UINT WM_COPYDATA = 0x4A;  ///< lParam: COPYDATASTRUCT*; only sent, never posted
inline constexpr UINT WM_HELP = 0x53;      ///< the user asks the foreground window for help
inline constexpr UINT WM_KEYDOWN = 0x100;
inline constexpr UINT WM_KEYUP = 0x101;
inline constexpr UINT WM_CHAR = 0x102;  ///< wParam: one UTF-16 unit
inline constexpr UINT WM_INITDIALOG = 0x110;
inline constexpr UINT WM_COMMAND = 0x111;  ///< wParam: MAKELONG(id, notification code)
inline constexpr UINT WM_TIMER = 0x113;
inline constexpr UINT WM_CTLCOLOREDIT = 0x133;  ///< wParam: HDC; lParam: the edit window; answered with an HBRUSH or 0
inline constexpr UINT WM_MOUSEMOVE = 0x200;     ///< only while the pen is down
inline constexpr UINT WM_LBUTTONDOWN = 0x201;
inline constexpr UINT WM_LBUTTONUP = 0x202;
inline constexpr UINT WM_HOTKEY = 0x312;
inline constexpr UINT WM_USER = 0x400;

inline constexpr WORD WA_INACTIVE = 0;
inline constexpr WORD WA_ACTIVE = 1;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_ESCAPE = 0x1B;  ///< the phone's back key
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_TSOFT1 = 0x70;
inline constexpr UINT VK_TSOFT2 = 0x71;

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct COPYDATASTRUCT {
    std::uintptr_t dwData;
    DWORD cbData;
    const void* lpData;
};

/// Waits for the thread's next message, serving those sent to it meanwhile. Posted messages and input come first, then
/// paints, then timers. 0 for WM_QUIT, which also comes when the phone is gone; else 1.
int GetMessageW(MSG& message);

/// Takes the next message, if there is one. A WM_PAINT that is taken and dropped leaves its area invalid, and is not
/// offered again before the next invalidation or GetMessageW.
bool PeekMessageW(MSG& message);

/// Posts the WM_CHAR of a key press that has one: backspace and enter. Typed text arrives as WM_CHAR by itself.
void TranslateMessage(const MSG& message);
LRESULT DispatchMessageW(const MSG& message);

/// From any thread, to a window of any process.
bool PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// Waits for the answer, serving messages sent to this thread meanwhile. 0 when the window or its process goes.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void PostQuitMessage(int exitCode);

/// The same number for the same name in every process; 0 on failure.
UINT RegisterWindowMessageW(std::u16string_view name);

/// Repeats until it is killed. From any thread of the window's process; setting an id again restarts it. Killing a
/// timer also takes back a tick that is due.
bool SetTimer(HWND window, UINT id, DWORD milliseconds);
bool KillTimer(HWND window, UINT id);
