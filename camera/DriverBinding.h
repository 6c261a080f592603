#pragma once

#include <optional>

#include "camera/framework/LoadedLibrary.h"
#include "platform/camera/CameraDriver.h"

/// The camera driver library. While it is not bound, every call fails.
class DriverBinding {
public:
    bool Bind();
    void Unbind() { *this = {}; }

    /// The driver's error code; nothing when the call itself failed.
    std::optional<DWORD> Init();
    void Deinit();

    /// Both try for about three seconds.
    bool BeginPreview() { return CameraBegin(CameraStream::Preview, nullptr); }
    bool BeginStill(CameraFrameCallback callback) { return CameraBegin(CameraStream::Still, callback); }
    void CameraEnd();

    DWORD GetProperty(CameraProperty property);
    bool SetProperty(CameraProperty property, DWORD value);

private:
    bool CameraBegin(CameraStream stream, CameraFrameCallback callback);

    LoadedLibrary m_library;
    decltype(&Camera_Init) m_init = nullptr;
    decltype(&Camera_Deinit) m_deinit = nullptr;
    decltype(&Camera_Begin) m_begin = nullptr;
    decltype(&Camera_End) m_end = nullptr;
    decltype(&Camera_GetProperty) m_getProperty = nullptr;
    decltype(&Camera_SetProperty) m_setProperty = nullptr;
    void (*m_flashLight)() = nullptr;
};
