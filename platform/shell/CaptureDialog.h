#pragma once

#include <functional>

#include "platform/camera/CaptureProtocol.h"
#include "platform/shell/ShellWindow.h"

/// The capture service's window, which takes the camera's reply. It is never shown.
class CaptureDialog : public ShellWindow {
public:
    struct Reply {
        IACW_ERROR code;
        std::u16string file;
    };

    bool Create();

    /// Serves the thread's messages until the condition holds, which is tested after each message and every `interval`
    /// milliseconds. False when the capture was called off, or the phone went, first.
    bool ServeUntil(const std::function<bool()>& condition, DWORD interval);

    /// Makes ServeUntil test its condition now. From any thread.
    static void Wake(HWND dialog);

    const std::optional<Reply>& TheReply() const { return m_reply; }

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC, const RECT&) override {}
    bool TakeReply(const COPYDATASTRUCT& data);

    std::optional<Reply> m_reply;
    bool m_calledOff = false;
};
