/*
 * Asks the phone's concurrence library whether another program comes first for the camera, and
 * closes the main window if so. HasConflict reads the library's message number and keeps a hidden
 * worker window, whose WndProc closes the main window when that message arrives later.
 */
#include "camera/CCMWorkerWindow.h"

#include "camera/CamLog.h"
#include "platform/base/Errors.h"

namespace {

constexpr WCHAR kWorkerClass[] = u"velmoVestiCam";
constexpr int kCameraResource = 1;

}  // namespace

// Binding stops at the first function that fails. The release comes first, so the destructor may
// call it even when m_bound is false.
CCMWorkerWindow::CCMWorkerWindow(HWND mainWindow)
    : m_bound(m_library.Bind(m_finishRelease, u"gCMFinishRelease") &&
              m_library.Bind(m_getNotifyMessage, u"gCMGetNotifyMessage") &&
              m_library.Bind(m_isHigherPriorityAPExist, u"gCMIsHigherPriorityAPExist")),
      m_mainWindow(mainWindow) {}

CCMWorkerWindow::~CCMWorkerWindow() {
    if (m_finishRelease)
        m_finishRelease();
    CamLog(u"Camera release HW resource");
    if (m_worker)
        DestroyWindow(m_worker);
}

bool CCMWorkerWindow::HasConflict() {
    if (!m_bound)
        return false;
    const std::u16string title = GetWindowTextW(m_mainWindow);
    m_notifyMessage = m_getNotifyMessage();
    // The worker closes itself after a notification, so a stored handle may be stale, and then a
    // new window is made.
    if (!IsWindow(m_worker))
        CreateWorker(title);
    if (m_isHigherPriorityAPExist(kWorkerClass, title.c_str(), kCameraResource) != 1)
        return false;
    PostMessageW(m_mainWindow, WM_CLOSE, 0, 0);
    PostMessageW(m_worker, WM_DESTROY, 0, 0);
    return true;
}

void CCMWorkerWindow::CreateWorker(std::u16string_view title) {
    // The class outlives a worker, so a second worker finds it registered already, which is no
    // failure.
    if (!RegisterClassW({kWorkerClass, WndProc}) && GetLastError() != ERROR_ALREADY_EXISTS)
        CamLog(u"Register work window exist : 0x%x", GetLastError());
    m_worker = CreateWindowExW(WS_EX_LEFT, kWorkerClass, title, WS_POPUP, 0, 0, 0, 0, HWND{}, 0, this);
    if (!m_worker)
        CamLog(u"Create work window failed");
}

LRESULT CCMWorkerWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        void* const self = reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams;
        SetWindowLongW(window, GWL_USERDATA, reinterpret_cast<std::intptr_t>(self));
        return 0;
    }
    const auto* self = reinterpret_cast<const CCMWorkerWindow*>(GetWindowLongW(window, GWL_USERDATA));
    // The pointer is null until WM_CREATE has stored it. The WM_CLOSE posted below also comes
    // through here, and its default handling destroys the worker.
    if (!self || message != self->m_notifyMessage)
        return DefWindowProcW(window, message, wParam, lParam);
    PostMessageW(self->m_mainWindow, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
}
