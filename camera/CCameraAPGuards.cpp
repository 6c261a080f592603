#include <utility>

#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/CamFramework.h"
#include "camera/framework/CamRegistry.h"
#include "platform/shell/Dialogs.h"

namespace {

constexpr WCHAR kPolicyKey[] = u"System\\Pictures\\Camera\\OEM\\DisablingConditions";
constexpr WCHAR kPolicyValue[] = u"CSPValue";

}  // namespace

bool CCameraAP::IsDeviceLocked(LPCWSTR place) {
    constexpr DWORD kLocked = 2;
    const DWORD lock = RegReadDword(HKEY_LOCAL_MACHINE, u"System\\State\\Lock").value_or(0);
    CamLog(u"%s REG_DEF_LOCK_STATE = %d", place, lock);
    return lock == kLocked;
}

bool CCameraAP::IsDisabledByPolicy() {
    return RegistryGetDWORD(HKEY_LOCAL_MACHINE, kPolicyKey, kPolicyValue) == 1u;
}

bool CCameraAP::RefuseByPolicy() {
    if (!IsDisabledByPolicy())
        return false;
    Fail(IDS_DISABLED_BY_POLICY);
    return true;
}

void CCameraAP::WatchPolicy() {
    m_policyNotification =
        RegistryNotifyWindow(HKEY_LOCAL_MACHINE, kPolicyKey, kPolicyValue, m_hWnd, WM_DETECT_CAMERA_DISABLE, 0);
    if (!m_policyNotification)
        CamLog(u": Register Camera Disable Policy Notify failed");
}

void CCameraAP::OnPolicyChanged() {
    if (!RefuseByPolicy()) {
        CamLog(u"Camera_DISABLE_KEY 0");
        return;
    }
    CamLog(u"WaitForSingleObject 1");
    CamLog(u"WM_DETECT_CAMERA_DISABLE: DISABLE_BY_SECURITY");
}

bool CCameraAP::CheckZulDisable() {
    if (!PowerMonitor::IsCameraDisabled())
        return false;
    m_warningPending = true;
    PowerMonitor::AskForWarning();
    LeaveCurrentMode();
    PostMessageW(m_hWnd, WM_COMMAND, IDM_CLOSE, 0);
    CamLog(u"Low battery, then close camera AP");
    return true;
}

int CCameraAP::ShowWarnMessage(UINT captionId, UINT textId, UINT secondId, std::u16string_view extra) {
    std::u16string text = LoadCamString(textId);
    for (const std::u16string& more : {LoadCamString(secondId), std::u16string(extra)}) {
        if (!more.empty())
            text += u'\n' + more;
    }

    m_warningShown = true;
    const bool wasOpen = std::exchange(m_warningOpen, true);
    const int result = MessageBoxW(m_hWnd, text, captionId != 0 ? LoadCamString(captionId) : u"Camera", MB_OK);
    m_warningOpen = wasOpen;
    if (result == 0)
        CamLog(u"There is not enough memory to create the windows message box ");

    OnReturnRequire(ERR_IACW_ABORT);
    PostClose();
    return result;
}

void CCameraAP::Fail(UINT textId, UINT secondId) {
    m_warningPending = true;
    ShowWarnMessage(IDS_TITLE, textId, secondId);
}
