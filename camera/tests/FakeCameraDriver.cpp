/*
 * Plays the camera driver. A still capture delivers grey 640x480 frames in a YUV 4:2:0 layout from
 * a thread of its own, while a preview only reports success or failure. Camera_Init and
 * Camera_Begin read the current fault from the registry, and it decides which step goes wrong. The
 * thread and Camera_End share g_frame, so Camera_End joins the thread before it blanks the buffer.
 */
#include "camera/tests/FakeCameraDriver.h"

#include <csignal>

#include "platform/base/Debug.h"
#include "platform/base/Threads.h"
#include "platform/camera/CameraDriver.h"

namespace {

constexpr std::size_t kLuma = 640 * 480;

std::vector<BYTE> g_frame;
Thread g_thread;

void Deliver(CameraFrameCallback callback, BYTE grey, std::size_t length) {
    // Chroma of 128 is neutral, which makes the frame a pure grey. A short frame of 1000 bytes is
    // luma throughout.
    g_frame.assign(length, 128);
    std::fill_n(g_frame.begin(), std::min(kLuma, length), grey);
    callback(g_frame.data(), DWORD(length), 0);
}

void Capture(CameraFrameCallback callback, DriverFault fault) {
    const std::size_t length = fault == DriverFault::ShortFrame ? 1000 : kLuma * 3 / 2;
    Deliver(callback, kFirstFrameGrey, length);
    // The callback has returned, so a receiver that kept the pointer and did not copy now reads
    // zeros.
    std::ranges::fill(g_frame, 0);
    if (fault != DriverFault::NoSecondFrame)
        Deliver(callback, kSecondFrameGrey, length);
    if (fault == DriverFault::ThirdFrame)
        Deliver(callback, kSecondFrameGrey, length);
}

}  // namespace

BOOL Camera_Init(DWORD, DWORD* error) {
    // So that a limit on the size of files can play a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    OutputDebugStringW(u"fake driver: on\n");
    *error = CurrentDriverFault() == DriverFault::OutOfMemory ? kCameraOutOfMemory : kCameraReady;
    // OutOfMemory still returns TRUE and shows only in the error word.
    return CurrentDriverFault() != DriverFault::InitFails;
}

void Camera_Deinit() {}

BOOL Camera_Begin(const CameraBeginParam* parameters) {
    const DriverFault fault = CurrentDriverFault();
    if (parameters->mode == CameraStream::Preview)
        return fault != DriverFault::PreviewFails;
    // NoFrame reports success but starts no thread, so the caller waits for a frame that does not
    // come.
    if (fault != DriverFault::StillFails && fault != DriverFault::NoFrame)
        g_thread = Thread(std::bind_front(Capture, parameters->frameCallback, fault));
    return fault != DriverFault::StillFails;
}

BOOL Camera_End() {
    if (g_thread)
        g_thread.Join();
    std::ranges::fill(g_frame, 0);
    return TRUE;
}

BOOL Camera_GetProperty(CameraProperty, DWORD* value) {
    *value = 99;
    return TRUE;
}

BOOL Camera_SetProperty(CameraProperty property, const DWORD* value) {
    NKDbgPrintfW(u"(%d=%d)", property, *value);
    return TRUE;
}
