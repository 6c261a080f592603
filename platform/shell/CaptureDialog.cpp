#include "platform/shell/CaptureDialog.h"

#include <cstring>

#include "platform/base/Text.h"

namespace {

constexpr UINT kWakeUp = 0;
constexpr UINT kLookTimer = 1;

/// A record that makes no sense counts as an abort.
CaptureDialog::Reply ParseReply(std::span<const BYTE> record) {
    IACW_REPLY header;
    if (record.size() < sizeof header)
        return {ERR_IACW_ABORT};
    std::memcpy(&header, record.data(), sizeof header);
    if (header.nErrCode != ERR_IACW_SUCCESS)
        return {header.nErrCode};

    const auto payload = record.subspan(sizeof header);
    if (header.cbPayload != payload.size())
        return {ERR_IACW_ABORT};
    std::u16string path(payload.size() / sizeof(WCHAR), u'\0');
    std::memcpy(path.data(), payload.data(), path.size() * sizeof(WCHAR));
    return {ERR_IACW_SUCCESS, std::u16string(FieldText(path))};
}

}  // namespace

bool CaptureDialog::Create() {
    // It has no owner: a second start of the caller dismisses the dialogs that it owns, and must leave the camera on.
    return ShellWindow::Create(WS_EX_LEFT, kCaptureDialogClass, WS_POPUP, {0, 0, 1, 1}, {});
}

bool CaptureDialog::ServeUntil(const std::function<bool()>& condition, DWORD interval) {
    SetTimer(Window(), kLookTimer, interval);
    while (!m_calledOff && !condition()) {
        MSG message;
        if (GetMessageW(message) > 0) {
            TranslateMessage(message);
            DispatchMessageW(message);
        } else {
            PostQuitMessage(int(message.wParam));
            m_calledOff = true;
        }
    }
    return !m_calledOff;
}

void CaptureDialog::Wake(HWND dialog) {
    PostMessageW(dialog, kWakeUp, 0, 0);
}

LRESULT CaptureDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COPYDATA:
        return TakeReply(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case WM_CLOSE:
    case WM_DESTROY:
        m_calledOff = true;
        Wake(Window());
        return 0;
    default:
        return ShellWindow::Handle(message, wParam, lParam);
    }
}

bool CaptureDialog::TakeReply(const COPYDATASTRUCT& data) {
    if (data.dwData != IACW_DATA_REPLY || m_reply)
        return false;
    m_reply = ParseReply({static_cast<const BYTE*>(data.lpData), data.cbData});
    // Next the camera brings the dialog of that title to the front, which would cover the caller.
    SetWindowTextW(Window(), {});
    Wake(Window());
    return true;
}
