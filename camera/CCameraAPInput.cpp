#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "platform/audio/Beep.h"
#include "platform/base/Clock.h"

namespace {

constexpr UINT kStartMenuTimer = 138;
constexpr DWORD kStartMenuInterval = 20;

HWND StartMenu() {
    return FindWindowW(u"MNU", nullptr);
}

HWND WaitForStartMenu() {
    constexpr int kLooks = 10;
    constexpr DWORD kPause = 50;
    for (int look = 0; look < kLooks; ++look) {
        if (const HWND menu = StartMenu())
            return menu;
        Sleep(kPause);
    }
    return HWND{};
}

}  // namespace

void CCameraAP::OnKeyDown(UINT key) {
    CamLog(u"OnKeyDown, nKey=%d", key);
    if (m_startMenu)
        return;
    const bool underWarning = m_warningShown && m_mode != Mode::Preview;
    if (key == VK_RETURN)
        OnActionKey();
    else if (underWarning && (key == VK_LEFT || key == VK_RIGHT))
        UpdateOSD();
    else if (underWarning && (key == VK_UP || key == VK_DOWN))
        Repaint();
}

void CCameraAP::OnActionKey() {
    if (m_mode == Mode::Preview) {
        if (IsDisabledByPolicy())
            PostClose();
        else
            OnCommand(IDM_CAPTURE);
    } else if (m_warningShown) {
        m_warningShown = false;
        OnCommand(IDM_LEAVE_REVIEW);
    } else {
        MessageBeep();
    }
}

bool CCameraAP::OnCommand(UINT id) {
    CamLog(u"OnCommand: CurrentMode()=0x%x, nID=%d", CurrentMode(), id);
    if (id == IDOK || id == IDM_CLOSE) {
        PostClose();
    } else if (id == IDM_CANCEL) {
        SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (id == IDM_CAPTURE) {
        if (m_serving)
            OnCaptureButton();
    } else if (id == IDM_LEAVE_REVIEW) {
        LeaveReview();
    } else if (kExposureChoice.Has(id)) {
        m_sensor.SetExposure(LONG(kExposureChoice.ValueOf(id)));
        m_menu.Mark(kExposureChoice, id);
    } else if (kWhiteBalanceChoice.Has(id)) {
        m_menu.Mark(kWhiteBalanceChoice, id);
        if (const DWORD value = kWhiteBalanceChoice.ValueOf(id); value != m_settings.block.whiteBalance)
            NextWhiteBalance(value);
    } else {
        return false;
    }
    return true;
}

void CCameraAP::LeaveReview() {
    m_inReview = false;
    UpdateOSD();
    if (IsCameraView())
        ReEnterPreview();
    else
        ToCameraView();
}

void CCameraAP::OnCancelMode() {
    CamLog(u"+WM_CANCELMODE");
    if (!IsInFront() || m_startMenu) {
        CamLog(u"Can't execute start menu function");
        return;
    }
    m_startMenu = WaitForStartMenu();
    if (m_startMenu) {
        InvalidateRect(m_startMenu, nullptr);
        SetTimer(m_hWnd, kStartMenuTimer, kStartMenuInterval);
    }
}

void CCameraAP::OnTimer(UINT id) {
    if (id != kStartMenuTimer || StartMenu())
        return;
    CamLog(u"DETECT_START_MENU_EVENT");
    m_startMenu = {};
    KillTimer(m_hWnd, kStartMenuTimer);
    if (!IsActivate())
        return;
    if (m_warningShown) {
        m_osd.Present(m_hWnd, WindowDC(m_hWnd));
    } else if (m_mode == Mode::Off) {
        ReEnterPreview();
        UpdateOSD();
    }
}
