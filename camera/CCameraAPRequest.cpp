#include <utility>

#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/helpers/WindowHelpers.h"
#include "platform/base/Clock.h"
#include "platform/shell/Shell.h"

namespace {

void BringServiceDialogForward() {
    constexpr int kLooks = 10;
    constexpr DWORD kPause = 50;
    for (int look = 0; look < kLooks; ++look) {
        Sleep(kPause);
        if (const HWND dialog = FindWindowW(kCaptureDialogClass, kCaptureDialogTitle)) {
            SetForegroundWindow(dialog);
            return;
        }
    }
}

}  // namespace

bool CCameraAP::OnCopyData(const COPYDATASTRUCT& data) {
    CamLog(u"+WM_COPYDATA Receive the IPC requirement");
    m_requestPending = true;
    if (!m_request.Accept(data))
        return false;
    PostMessageW(m_hWnd, IAM_RECEIVE_REQUIRE, 0, 0);
    return true;
}

void CCameraAP::OnReceiveRequire() {
    CamLog(u"  IPC parameter - m_dwReceiveMsg = %d", m_request.Kind());
    if (!m_request.IsKnownKind()) {
        CamLog(u"OnReturnRequire(ERR_IACW_INVALID_PARAM)");
        OnReturnRequire(ERR_IACW_INVALID_PARAM);
        return;
    }
    m_settings.block.jpegQuality = m_request.Quality();
    const IACW_ERROR check = m_request.CheckRequireParameter();
    m_request.SettleOutputPath();
    if (check != ERR_IACW_SUCCESS) {
        CamLog(u"IPC parameters are invalid");
        OnReturnRequire(check);
        return;
    }
    // The camera failed before the request came. Closing the box answers it.
    if (m_warningOpen)
        return;

    if (!IsInFront())
        SetForegroundWindow(m_hWnd);
    if (FindWindowW(u"ClientSide", nullptr))
        CamGFunc::SetFullScreen(m_hWnd, SHFS_HIDESTARTICON);
    ToCameraView();
    m_serving = true;
    CamLog(u"Prepare to enter camera view");
}

void CCameraAP::OnReturnRequire(IACW_ERROR nErrCode) {
    CamLog(u"+OnReturnRequire(nErrCode=%d)", nErrCode);
    CamLog(u"  Return Require = %d, CurrentMode()=0x%x", m_requestPending, CurrentMode());
    if (!std::exchange(m_requestPending, false))
        return;

    const auto reply = m_request.BuildReply(nErrCode, m_settings.currentProfile);
    const HWND caller = m_request.Fields().hWndToNotify;
    const bool fromService = m_request.TheForm() == CaptureRequest::Form::Long;

    // Before anything that serves messages: the next request may come while this one is being answered.
    CamLog(u"(%d) ++Clear IPC data.", GetTickCount());
    m_request = {};
    m_settings.currentProfile = {};
    m_settings.imagePrefix.clear();
    TaggedLog(u"[Cam-AP] ", u"%d : --Clear IPC data.", GetTickCount());

    if (!fromService)
        BringCallerForward(caller);
    if (reply && IsWindow(caller)) {
        const COPYDATASTRUCT data{reply->kind, DWORD(reply->record.size()), reply->record.data()};
        SendMessageW(caller, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    if (fromService)
        BringServiceDialogForward();
    CamLog(u"-OnReturnRequire(nErrCode=%d)", nErrCode);
}

void CCameraAP::BringCallerForward(HWND caller) const {
    if (!IsInFront() || !IsWindow(caller))
        return;
    const HWND parent = GetParent(caller);
    CamLog(u"+SetForegroundWindow(MMS)");
    SetForegroundWindow(WithOwnedWindows(parent ? parent : caller));
    CamLog(u"-SetForegroundWindow(MMS)");
}
