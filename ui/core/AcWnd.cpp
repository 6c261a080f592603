#include "ui/core/AcWnd.h"

#include "platform/base/Errors.h"
#include "ui/util/DebugLog.h"

AcWnd::~AcWnd() {
    // A window that outlives its object is left to the default procedure.
    if (m_window && IsWindow(m_window))
        SetWindowLongW(m_window, GWL_USERDATA, 0);
}

HWND AcWnd::Create(std::u16string_view className, std::u16string_view title, DWORD style, HINSTANCE instance,
                   HWND parent, int id, std::optional<RECT> place) {
    if (!GetClassInfoW(className) && !RegisterClassW({std::u16string(className), StaticWndProc})) {
        LogFailure(GetLastError());
        return {};
    }

    m_instance = instance;
    const POINT corner = place ? POINT{place->left, place->top} : POINT{CW_USEDEFAULT, CW_USEDEFAULT};
    const SIZE size = place ? SIZE{place->Width(), place->Height()} : SIZE{CW_USEDEFAULT, CW_USEDEFAULT};
    m_window = CreateWindowExW(0, className, title, style, corner.x, corner.y, size.cx, size.cy, parent, id, this);
    if (!m_window) {
        LogFailure(GetLastError());
        return {};
    }

    const RECT rect = GetWindowRect(m_window);
    DebugLog(u"%s %d %d %d %d", title, rect.left, rect.top, rect.right, rect.bottom);
    return m_window;
}

void AcWnd::Destroy() {
    DebugLog(u"AcWnd::Destroy()");
    PostMessageW(m_window, WM_CLOSE, 0, 0);
}

void AcWnd::OnActivate() {
    m_active = true;
    m_viewStack.OnWndActivate();
}

void AcWnd::OnDeactivate() {
    m_active = false;
    m_viewStack.OnWndDeactivate();
}

LRESULT AcWnd::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        auto* created = static_cast<AcWnd*>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams);
        created->m_window = window;
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<std::intptr_t>(created));
    }
    auto* self = reinterpret_cast<AcWnd*>(GetWindowLongW(window, GWL_USERDATA));
    return self ? self->WndProc(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}
