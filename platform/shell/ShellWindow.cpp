/*
 * Connects window handles to the C++ objects that serve them. Attach enters an object in a shared
 * table at WM_CREATE, Route finds it there for each message and calls its Handle, and Detach
 * removes it after WM_DESTROY. The table's shared_ptr keeps the object alive while the window
 * exists. Handle turns raw messages into the pen, key and paint calls that derived windows
 * override.
 */
#include "platform/shell/ShellWindow.h"

#include <map>
#include <mutex>
#include <utility>

#include "platform/base/Lasting.h"
#include "platform/graphics/Fonts.h"

namespace {

// Not in the windows' user data: that is for the program that makes a control.
struct Objects {
    std::mutex mutex;
    std::map<HWND, std::shared_ptr<ShellWindow>> byWindow;
};

Objects& AllObjects() {
    return Lasting<Objects>();
}

}  // namespace

void ShellWindow::Invalidate() const {
    if (m_window)
        InvalidateRect(m_window, nullptr);
}

bool ShellWindow::Create(DWORD exStyle, std::u16string_view className, DWORD style, const RECT& place, HWND owner) {
    const WNDPROC procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Attaching comes before routing, so the object also receives its own WM_CREATE. The
        // pointer is the `this` given to CreateWindowExW below.
        if (message == WM_CREATE)
            static_cast<ShellWindow*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams)->Attach(window);
        return Route(window, message, wParam, lParam);
    };
    RegisterClassW({std::u16string(className), procedure});
    return CreateWindowExW(exStyle, className, {}, style, place.left, place.top, place.Width(), place.Height(), owner,
                           0, this);
}

LRESULT ShellWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        PaintInOneStep();
        return 0;
    // Paint covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        m_penDown = true;
        OnPenDown(PenPosition(lParam));
        return 0;
    case WM_MOUSEMOVE:
        if (m_penDown)
            OnPenMove(PenPosition(lParam));
        return 0;
    case WM_LBUTTONUP:
        if (std::exchange(m_penDown, false))
            OnPenUp(PenPosition(lParam));
        return 0;
    case WM_KEYDOWN:
        m_keyDown = UINT(wParam);
        OnKeyDown(UINT(wParam));
        return 0;
    case WM_KEYUP:
        // Only the key pressed last counts. If A and then B go down and A is released first, that
        // clears the record, and neither release is a stroke unless B repeats in between.
        if (std::exchange(m_keyDown, std::nullopt) == wParam)
            OnKeyStroke(UINT(wParam));
        return 0;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

std::shared_ptr<ShellWindow> ShellWindow::Find(HWND window) {
    Objects& objects = AllObjects();
    const std::scoped_lock lock(objects.mutex);
    const auto found = objects.byWindow.find(window);
    return found == objects.byWindow.end() ? nullptr : found->second;
}

LRESULT ShellWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This copy keeps the object alive through Handle and Detach, even when the table held the
    // last other reference. Find has released the lock by now, so handlers may make or destroy
    // windows.
    const auto object = Find(window);
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = object->Handle(message, wParam, lParam);
    if (message == WM_DESTROY)
        object->Detach();
    return result;
}

void ShellWindow::Attach(HWND window) {
    const std::scoped_lock lock(AllObjects().mutex);
    m_window = window;
    AllObjects().byWindow[window] = shared_from_this();
}

void ShellWindow::Detach() {
    const std::scoped_lock lock(AllObjects().mutex);
    AllObjects().byWindow.erase(std::exchange(m_window, HWND{}));
}

void ShellWindow::PaintInOneStep() {
    PAINTSTRUCT paint{};
    const HDC screen = BeginPaint(m_window, paint);
    const RECT client = GetClientRect(m_window);
    if (const UniqueBitmap bitmap{CreateCompatibleBitmap(screen, client.Width(), client.Height())}) {
        // Declared after the bitmap, the DC goes first, so the bitmap is no longer selected when
        // it is deleted.
        const UniqueDC dc(CreateCompatibleDC(screen));
        SelectObject(dc.get(), bitmap.get());
        SetBkMode(dc.get(), TRANSPARENT);
        Paint(dc.get(), client);
        BitBlt(screen, 0, 0, client.Width(), client.Height(), dc.get(), 0, 0);
    }
    // Runs even without a bitmap, since an area that is not validated would bring WM_PAINT again
    // and again.
    EndPaint(m_window, paint);
}
