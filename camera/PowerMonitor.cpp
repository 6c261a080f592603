#include "camera/PowerMonitor.h"

#include "camera/CamLog.h"
#include "camera/framework/CamRegistry.h"

namespace {

constexpr DWORD kStopTimeout = 2000;

void ProcEvents(const Event& exit, const Event& disable, HWND window, UINT message) {
    CamLog(u"+ProcEvents thread");
    if (WaitForMultipleObjects({exit, disable}) == 0u) {
        CamLog(u"Receive exit thread event");
    } else {
        CamLog(u"Receive low battery event");
        PostMessageW(window, message, 0, 0);
    }
    CamLog(u"-ProcEvents thread");
}

}  // namespace

bool PowerMonitor::Start(HWND window, UINT message) {
    m_exit = NamedEvent(u"ExitThreadEvent");
    m_disable = NamedEvent(u"ZULDisableCameraEvent");
    if (!m_exit || !m_disable) {
        CamLog(u"Failed to create events");
        return false;
    }
    m_thread = Thread(std::bind_front(ProcEvents, m_exit.Signal(), m_disable.Signal(), window, message));
    if (!m_thread)
        CamLog(u"Failed to create thread(battery)");
    return bool(m_thread);
}

void PowerMonitor::Stop() {
    m_exit.Set();
    if (m_thread && !m_thread.Join(kStopTimeout))
        m_thread.Abandon();
    m_exit = m_disable = {};
}

bool PowerMonitor::IsCameraDisabled() {
    return RegReadDword(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Drivers\\ZUL\\DisableCamera").value_or(0) != 0;
}

void PowerMonitor::AskForWarning() {
    NamedEvent(u"ZULWarningCameraEvent").Set();
}
