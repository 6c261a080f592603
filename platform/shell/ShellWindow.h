#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/windows/Windows.h"

/// A window of the shell. The object lives at least as long as its window, and through every message that it handles.
class ShellWindow : public std::enable_shared_from_this<ShellWindow> {
public:
    ShellWindow() = default;
    ShellWindow(const ShellWindow&) = delete;
    virtual ~ShellWindow() = default;

    /// Lets CreateWindowExW make a Control by this class name.
    template <typename Control>
    static void RegisterControl(std::u16string_view className) {
        const WNDPROC procedure = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
            if (message == WM_CREATE)
                std::make_shared<Control>()->Attach(window);
            return Route(window, message, wParam, lParam);
        };
        RegisterClassW({std::u16string(className), procedure});
    }

    /// Null when the window is of another kind, or of another process.
    template <typename Kind>
    static std::shared_ptr<Kind> From(HWND window) {
        return std::dynamic_pointer_cast<Kind>(Find(window));
    }

    /// None before the window is made and after it is destroyed.
    HWND Window() const { return m_window; }

    void Invalidate() const;

protected:
    /// Makes a hidden top-level window for this object, which a shared_ptr must own.
    bool Create(DWORD exStyle, std::u16string_view className, DWORD style, const RECT& place, HWND owner);

    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    /// Draws the whole window, with transparent text. The result is shown in one step.
    virtual void Paint(HDC dc, const RECT& client) = 0;

    /// The pen is followed from a press on this window until it is lifted.
    virtual void OnPenDown(POINT) {}
    virtual void OnPenMove(POINT) {}
    virtual void OnPenUp(POINT) {}

    /// Also for each repeat.
    virtual void OnKeyDown(UINT) {}

    /// A key was pressed here and is now released. Whatever closes a window waits for this, or else the release would
    /// reach the window behind.
    virtual void OnKeyStroke(UINT) {}

private:
    static std::shared_ptr<ShellWindow> Find(HWND window);
    static LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();
    void PaintInOneStep();

    HWND m_window{};
    bool m_penDown = false;
    std::optional<UINT> m_keyDown;
};
