#pragma once

#include "platform/windows/NamedObjects.h"

/// Listens to the power driver, which disables the camera when the battery runs low.
class PowerMonitor {
public:
    ~PowerMonitor() { Stop(); }

    /// Posts the message, once, when the driver signals.
    bool Start(HWND window, UINT message);
    void Stop();

    static bool IsCameraDisabled();

    /// Has the driver tell the user why the camera closes.
    static void AskForWarning();

private:
    NamedEvent m_exit;
    NamedEvent m_disable;
    Thread m_thread;
};
