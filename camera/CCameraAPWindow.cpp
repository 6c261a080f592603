#include <utility>

#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/framework/CamRegistry.h"
#include "camera/helpers/WindowHelpers.h"
#include "platform/base/Clock.h"

void CCameraAP::OnActivate(WORD state) {
    CamLog(u"+OnActivate3S/6e(%d)", state);
    if (state == WA_INACTIVE) {
        Deactivate();
    } else if (IsActivate()) {
        CamLog(u"+IsActivate(): %d , state: %d", IsActivate(), state);
        return;
    } else {
        Activate();
    }
    CamLog(u"-OnActivate(%d)", state);
}

void CCameraAP::Activate() {
    constexpr DWORD kPauseAfterWarning = 10;
    m_active = m_everActivated = true;
    m_savedVolume = waveOutGetVolume();
    RegWriteDword(HKEY_CURRENT_USER, u"SOFTWARE\\Velmo\\VestiCam\\DeActivate", 0);

    if (std::exchange(m_warningPending, false)) {
        CamLog(u"Onactivate WarnMessage True and No Message Box Pose WM_CLOSE");
        PostClose();
        return;
    }
    if (RefuseByPolicy())
        return;
    if (IsCameraView()) {
        CamLog(u"+Activate, IsCameraView(): %d", IsCameraView());
        OnScreenDisplay::UncoverViewfinder(m_hWnd);
        ReEnterPreview();
        return;
    }

    CamLog(u"+Activate, MoveToFullScreen");
    if (m_warningShown) {
        Sleep(kPauseAfterWarning);
        UpdateOSD();
    } else {
        EnterViewWithGps();
    }
}

void CCameraAP::EnterViewWithGps() {
    CamLog(u"+++Activate+++, ToCameraView()");
    ToCameraView();
    if (m_warningShown)
        return;
    m_gpsIcon.SetUp();
    m_geoService.Start();
    if (!m_animation.fnAnimationInit(m_hWnd))
        CamLog(u"Fail Init Animation");
    InvalidateRect(m_hWnd, nullptr);
}

void CCameraAP::Deactivate() {
    if (std::exchange(m_active, false) && waveOutGetVolume() != m_savedVolume)
        waveOutSetVolume(m_savedVolume);
    // A reply brings the caller to the front, where it would hide the warning. Closing the box answers instead.
    if (m_requestPending && !m_warningOpen)
        OnReturnRequire(m_inReview ? ERR_IACW_SUCCESS_NOCALLER : ERR_IACW_ABORT);
    if (!m_warningShown) {
        CamLog(u"Deactivate Post WM_CLOSE message");
        PostClose();
    }
    ExitCameraView();
    if (m_everActivated)
        CamGFunc::RepaintCoveredWindows();
}

void CCameraAP::OnPaint(HDC dc, const RECT& area) {
    CamLog(u"+OnPaint");
    if (!m_osd.AcceptsPaint(area))
        return;
    const DWORD start = GetTickCount();
    m_osd.Draw(m_animation.fnGetVestiCamBKDC(), m_gpsIcon);

    if (!m_everActivated) {
        if (m_earlyPaints == 1)
            InvalidateRect(m_hWnd, nullptr);
        else if (m_earlyPaints > 1)
            FillRect(dc, area, GetStockObject(BLACK_BRUSH));
        ++m_earlyPaints;
    }
    if (IsActivate() && m_displayAccess != CamGFunc::DisplayAccess::None && IsInFront()) {
        if (m_inReview)
            m_osd.FillViewfinderWithReview();
        m_osd.Present(m_hWnd, dc);
    }
    CamLog(u"Draw Time : %d", GetTickCount() - start);
    CamLog(u"-OnPaint");
}

void CCameraAP::UpdateOSD() {
    CamLog(u"+++++Update OSD Screen+++++ CurrentMode : 0x%x", CurrentMode());
    m_osd.UpdateOSD(m_hWnd);
    CamLog(u"-Update OSD Screen");
}

void CCameraAP::Repaint() const {
    InvalidateRect(m_hWnd, nullptr);
    UpdateWindow(m_hWnd);
}
