#include "camera/helpers/WindowHelpers.h"

#include "camera/CamLog.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/Shell.h"
#include "platform/windows/Display.h"

namespace CamGFunc {
namespace {

HWND InputPanelButton() {
    return FindWindowW(nullptr, u"MS_SIPBUTTON");
}

void Invalidate(HWND window) {
    if (window)
        InvalidateRect(window, nullptr, true);
}

}  // namespace

void SetFullScreen(HWND window, DWORD alsoHide) {
    if (!window)
        return;
    SHFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | alsoHide);
    SHSipPreference(window, SIP_FORCEDOWN);
    if (const HWND button = InputPanelButton())
        ShowWindow(button, SW_HIDE);
    MoveWindow(window, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

void InvalidateWindowTree(HWND window) {
    for (; window; window = GetWindow(window, GW_HWNDNEXT)) {
        Invalidate(window);
        InvalidateWindowTree(GetWindow(window, GW_CHILD));
    }
}

void RepaintCoveredWindows() {
    const HWND foreground = GetForegroundWindow();
    InvalidateWindowTree(foreground);
    Invalidate(WindowFromPoint({0, 0}));
    Invalidate(SHFindMenuBar(foreground));
    if (const HWND button = InputPanelButton(); IsWindowVisible(button))
        Invalidate(button);
    InvalidateWindowTree(FindWindowW(u"MS_SOFTKEY_CE_1.0", nullptr));
    InvalidateWindowTree(FindWindowW(u"Dialog", nullptr));
    CamLog(u"    Invalidate ForegroundWindow=0x%x", foreground);
}

}  // namespace CamGFunc
