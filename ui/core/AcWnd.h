#pragma once

#include <optional>
#include <string_view>

#include "platform/windows/Windows.h"
#include "ui/core/ViewStack.h"

/// A top-level window whose content is a stack of views.
class AcWnd {
public:
    AcWnd() { m_viewStack.SetOwner(*this); }
    AcWnd(const AcWnd&) = delete;
    virtual ~AcWnd();

    /// Registers the class when it is new. Without a place the system chooses one. HWND{} on failure.
    HWND Create(std::u16string_view className, std::u16string_view title, DWORD style, HINSTANCE instance,
                HWND parent = {}, int id = 0, std::optional<RECT> place = {});

    /// Only posts WM_CLOSE.
    void Destroy();

    /// Known from WM_CREATE on.
    HWND GetHandle() const { return m_window; }
    HINSTANCE GetInstance() const { return m_instance; }
    int GetClientWidth() const { return GetClientRect(m_window).Width(); }
    int GetClientHeight() const { return GetClientRect(m_window).Height(); }
    bool IsActive() const { return m_active; }

    ViewStack& GetViewStack() { return m_viewStack; }
    const ViewStack& GetViewStack() const { return m_viewStack; }

    /// For the derived window to call on WM_ACTIVATE.
    void OnActivate();
    void OnDeactivate();

protected:
    virtual LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

private:
    static LRESULT StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window{};
    HINSTANCE m_instance = nullptr;
    ViewStack m_viewStack;
    bool m_active = false;
};
