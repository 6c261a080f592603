#include <utility>

#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "platform/windows/WaitCursor.h"

using CamGFunc::DisplayAccess;

namespace {

// Results of entering the camera view, beside 0 and the ids of errors.
constexpr int kNoDisplay = -103;
constexpr int kNoCamera = -104;

}  // namespace

DWORD CCameraAP::CurrentMode() const {
    constexpr DWORD kRequestPending = 0x200, kReview = 0x400, kWarningShown = 0x1000;
    return DWORD(m_mode) | (m_requestPending ? kRequestPending : 0) | (m_inReview ? kReview : 0) |
           (m_warningShown ? kWarningShown : 0);
}

int CCameraAP::ToCameraView() {
    if (!m_hWnd) {
        CamLog(u"ToCameraView() failed - !m_hWnd");
        return kNoDisplay;
    }
    if (IsCameraView()) {
        CamLog(u"already ToCameraView()");
        return 0;
    }

    CamLog(u"ToCameraView:CurrentMode()=0x%x", CurrentMode());
    CamLog(u"+IAGapiOpen()");
    RawFrameBufferInfo display{};
    m_displayAccess = CamGFunc::IAGapiOpen(m_hWnd, display);
    CamLog(u"-IAGapiOpen()");
    if (m_displayAccess == DisplayAccess::None) {
        Fail(IDS_CANNOT_START, IDS_NO_DISPLAY);
        return kNoDisplay;
    }
    if (!AllocateBuffer()) {
        CamLog(u"Doesn't allocate memory");
        CamLog(u"Low memory and can't launch camera");
        m_warningPending = true;
        return IDS_NO_BUFFERS;
    }

    m_gpsIcon.SetUp();
    if (const int error = StartCamera()) {
        CamLog(u"ToCameraView() fail");
        if (!m_warningShown)
            ExitCameraView();
        return error;
    }
    SetupSensorProperty(m_sensor.FirstSetup(m_settings.camera), OnFailure::Log);
    CamLog(u"ToCameraView() OK");
    if (!std::exchange(m_exposureRead, true))
        m_sensor.ReadExposure();
    return 0;
}

int CCameraAP::StartCamera() {
    if (const int error = CameraInit())
        return error;
    if (!OnEnterPreview())
        return IDS_CANNOT_PREVIEW;
    CamLog(u"+Camera_SetProperty(Flicker)");
    const bool accepted = m_driver.SetProperty(CameraProperty::Flicker, m_settings.block.flicker);
    CamLog(u"-Camera_SetProperty(Flicker)");
    return accepted ? 0 : IDS_CANNOT_SET_UP_SENSOR;
}

void CCameraAP::ExitCameraView() {
    CamLog(u"+ExitCameraView()");
    m_driver.SetProperty(CameraProperty::Power, 0);
    const WaitCursor wait;
    LeaveCurrentMode();
    CameraDeinit();
    m_maker.reset();
    CamGFunc::IAGapiClose(std::exchange(m_displayAccess, DisplayAccess::None));
    CamLog(u"-ExitCameraView()");
}

bool CCameraAP::AllocateBuffer() {
    m_maker.emplace();
    return m_osd.CreateReviewBitmap();
}

int CCameraAP::CameraInit() {
    if (!m_concurrence)
        m_concurrence.emplace(m_hWnd);
    if (m_concurrence->HasConflict()) {
        CamLog(u"Camera can't be executed. System has high priority program");
        return kNoCamera;
    }

    CamLog(u"Camera use HW resource");
    if (!m_animation.fnPrepareVestiCamBK(m_hWnd))
        CamLog(u"Fail Init First Background");
    UpdateOSD();

    const std::optional<DWORD> code = m_driver.Init();
    m_cameraOn = code == kCameraReady;
    if (code == kCameraOutOfMemory) {
        CamLog(u"Camera_Init() return out of memory.");
        Fail(IDS_LOW_MEMORY);
    } else if (code != kCameraReady) {
        Fail(IDS_CANNOT_INIT_CAMERA, IDS_DRIVER_FAILED);
    }
    return code ? int(*code) : kNoCamera;
}

void CCameraAP::CameraDeinit() {
    if (std::exchange(m_cameraOn, false))
        m_driver.Deinit();
    m_concurrence.reset();
    if (m_animation.IsReady() && !m_animation.fnAnimationDeinit())
        CamLog(u"Fail fnAnimationDeinit");
}

bool CCameraAP::OnEnterPreview() {
    if (!IsCameraView() || m_warningShown)
        return false;
    if (std::exchange(m_mode, Mode::Preview) == Mode::Preview || m_driver.BeginPreview())
        return true;
    OnLeavePreview();
    Fail(IDS_CANNOT_PREVIEW, IDS_DRIVER_FAILED);
    return false;
}

void CCameraAP::OnLeavePreview() {
    if (m_mode != Mode::Preview)
        return;
    m_driver.CameraEnd();
    m_mode = Mode::Off;
}

void CCameraAP::LeaveCurrentMode() {
    CamLog(u"+LeaveCurrentMode(0x%x)", CurrentMode());
    OnLeavePreview();
    OnLeaveRecImage();
    CamLog(u"-LeaveCurrentMode(0x%x)", CurrentMode());
}

void CCameraAP::ReEnterPreview(bool refreshMenu, bool refreshMessage) {
    CamLog(u"ReEnterPreview, RefreshMenu=%d, RefreshMsg=%d", refreshMenu, refreshMessage);
    if (!IsCameraView())
        return;
    LeaveCurrentMode();
    OnEnterPreview();
}

void CCameraAP::SetupSensorProperty(SensorSetup setup, OnFailure onFailure) {
    if (!IsCameraView() || m_sensor.Apply(setup))
        return;
    if (onFailure == OnFailure::Warn)
        Fail(IDS_CANNOT_SET_UP_SENSOR);
    else
        CamLog(u"Failed to set up the camera property but without showing the warning message");
}

void CCameraAP::NextWhiteBalance(std::optional<DWORD> value) {
    m_sensor.SelectWhiteBalance(value);
    SetupSensorProperty(SensorSetup::PreviousColor, OnFailure::Warn);
}
