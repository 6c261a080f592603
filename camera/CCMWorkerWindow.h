#pragma once

#include "camera/framework/LoadedLibrary.h"
#include "platform/camera/ConcurrenceManager.h"
#include "platform/windows/Windows.h"

/// The program's claim on the camera with the concurrence manager, if the phone has one. The main window is closed when
/// a program of higher priority holds the camera, or asks for it later.
class CCMWorkerWindow {
public:
    explicit CCMWorkerWindow(HWND mainWindow);
    CCMWorkerWindow(const CCMWorkerWindow&) = delete;
    ~CCMWorkerWindow();

    bool HasConflict();

private:
    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateWorker(std::u16string_view title);

    LoadedLibrary m_library{kConcurrenceLibrary};
    decltype(&gCMFinishRelease) m_finishRelease = nullptr;
    decltype(&gCMGetNotifyMessage) m_getNotifyMessage = nullptr;
    decltype(&gCMIsHigherPriorityAPExist) m_isHigherPriorityAPExist = nullptr;
    bool m_bound;

    HWND m_mainWindow;
    HWND m_worker{};
    UINT m_notifyMessage = 0;
};
