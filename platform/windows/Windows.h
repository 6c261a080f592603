#pragma once

// Windows. Top-level ones are known to the phone and to every process; children only to their own process.

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/windows/Messages.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct WNDCLASS {
    std::u16string lpszClassName;
    WNDPROC lpfnWndProc = nullptr;
    HBRUSH hbrBackground = nullptr;  ///< what DefWindowProcW erases with
};

/// Fails with ERROR_ALREADY_EXISTS for a name that is taken.
bool RegisterClassW(const WNDCLASS& windowClass);
bool UnregisterClassW(std::u16string_view name);
std::optional<WNDCLASS> GetClassInfoW(std::u16string_view name);

// The low 16 bits of a style belong to the window's class.
inline constexpr DWORD WS_VISIBLE = 1 << 16;  ///< a top-level window that is created visible becomes the foreground
inline constexpr DWORD WS_CHILD = 1 << 17;    ///< without it, the parent is the window's owner
inline constexpr DWORD WS_POPUP = 1 << 18;    ///< leaves the title bar to its owner

inline constexpr DWORD WS_EX_LEFT = 0;

/// With all four, a top-level window fills the work area between the two bars.
inline constexpr int CW_USEDEFAULT = INT32_MIN;

struct CREATESTRUCT {
    void* lpCreateParams;
};

HWND CreateWindowExW(DWORD exStyle, std::u16string_view className, std::u16string_view title, DWORD style, int x, int y,
                     int width, int height, HWND parent, int id = 0, void* parameter = nullptr);

/// Its children and the windows that it owns go with it.
bool DestroyWindow(HWND window);

/// Destroys on WM_CLOSE, validates on WM_PAINT, erases with the class's brush.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum WindowSlot { GWL_USERDATA, GWL_WNDPROC, GWL_STYLE, GWL_ID };
std::intptr_t GetWindowLongW(HWND window, WindowSlot slot);
std::intptr_t SetWindowLongW(HWND window, WindowSlot slot, std::intptr_t value);

bool IsWindow(HWND window);
bool IsWindowVisible(HWND window);
std::u16string GetClassNameW(HWND window);
std::u16string GetWindowTextW(HWND window);
bool SetWindowTextW(HWND window, std::u16string_view text);

/// The parent of a child, the owner of a top-level window.
HWND GetParent(HWND window);

enum WindowRelation { GW_OWNER, GW_CHILD, GW_HWNDNEXT };
HWND GetWindow(HWND window, WindowRelation relation);

/// The top-level windows of all processes, hidden ones too, from the front to the back.
std::vector<HWND> EnumWindows();

/// The frontmost of them with that class and title; null matches any.
HWND FindWindowW(LPCWSTR className, LPCWSTR title);
HWND WindowFromPoint(POINT screenPoint);

RECT GetWindowRect(HWND window);
RECT GetClientRect(HWND window);

/// In the parent's coordinates for a child, else in the screen's.
bool MoveWindow(HWND window, const RECT& place);

enum ShowCommand { SW_HIDE, SW_SHOWNORMAL, SW_SHOW, SW_SHOWNA, SW_MINIMIZE };

/// Also for a top-level window of another process. When the foreground window is hidden, minimised or destroyed, its
/// owner or else the next window takes its place.
bool ShowWindow(HWND window, ShowCommand command);

enum ZOrder { HWND_BOTTOM };
bool SetWindowPos(HWND window, ZOrder order);

/// A disabled window takes no input, as under a modal dialog.
void EnableWindow(HWND window, bool enable);

/// Asks SetForegroundWindow to activate the topmost dialog of the window, when it has one.
constexpr HWND WithOwnedWindows(HWND window) {
    return HWND(window | 1);
}

/// Restores, raises and activates. Windows of the calling thread get their WM_ACTIVATE before this returns, as they do
/// in every call that changes the foreground.
bool SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

/// Keys go to the focus window while its top-level window is the foreground. A top-level window has the focus itself
/// until a child takes it, and remembers that child while it is inactive. Answers the one that had the focus.
HWND SetFocus(HWND window);
HWND GetFocus();

/// The window that a press lands on keeps the pen until it is lifted, unless another captures it.
void SetCapture(HWND window);
void ReleaseCapture();

enum Cursor { IDC_ARROW, IDC_WAIT, IDC_NO };

/// While the foreground process has the wait cursor set, the phone shows that it is busy. Answers the previous one.
Cursor SetCursor(Cursor cursor);

// Painting. A window's drawing never covers its visible children.

/// Null for the whole window.
bool InvalidateRect(HWND window, const RECT* rect, bool erase = false);

/// Sends WM_PAINT now, if a part of the window is invalid.
void UpdateWindow(HWND window);

struct PAINTSTRUCT {
    HDC hdc;
    RECT rcPaint;
};

/// Validates the window, and answers a context that is clipped to what was invalid.
HDC BeginPaint(HWND window, PAINTSTRUCT& paint);
void EndPaint(HWND window, const PAINTSTRUCT& paint);

/// For HWND{} the screen, to read from and measure with.
HDC GetDC(HWND window);
void ReleaseDC(HWND window, HDC dc);

class WindowDC {
public:
    explicit WindowDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    WindowDC(const WindowDC&) = delete;
    ~WindowDC() { ReleaseDC(m_window, m_dc); }

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};
