#include "camera/CCameraAP.h"
#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/CamPaths.h"
#include "camera/framework/ErrorFrame.h"
#include "camera/helpers/CommandLine.h"
#include "platform/audio/Beep.h"
#include "platform/base/Clock.h"
#include "platform/windows/WaitCursor.h"

void CCameraAP::OnCaptureButton() {
    CamLog(u"+OnCaptureButton()");
    if (m_mode != Mode::Preview || !IsCameraView()) {
        CamLog(u"OnCapturebutton(), CurrentMode(): %d, IsCameraView():%d, IsFirstFrameReady():%d", CurrentMode(),
               IsCameraView(), m_handoff.IsFirstFrameReady());
        MessageBeep();
    } else if (m_settings.currentProfile.captureType > CamGFunc::kLastCaptureType) {
        CamLog(u"!MIN_MAX_CAPTURE_MODE");
        MessageBeep();
    } else {
        const auto capture = [this] {
            LeaveCurrentMode();
            OnEnterRecImage();
            if (m_mode == Mode::Capture && StartCaptureImage(Frame::Review) && StartCaptureImage(Frame::Picture))
                FinishCapture();
        };
        RunProtected(capture, [this](const CCamError& error) {
            TaggedLog(u"[Cam-AP] ", u"%s", error.GetErrorMessage());
            LeaveReview();
        });
    }
    CamLog(u"-OnCaptureButton()");
}

void CCameraAP::OnEnterRecImage() {
    const auto begin = [this] {
        const WaitCursor wait;
        m_mode = Mode::Capture;
        m_handoff.Open(Yuv420Length(kSensorSize));
        if (!m_driver.BeginStill([](auto... frame) { s_instance.m_handoff.CaptureCBFcn(frame...); }))
            ThrowCamError(CCamError(IDS_DRIVER_FAILED));
    };
    RunProtected(begin, [this](const CCamError& error) {
        OnLeaveRecImage();
        Fail(IDS_CANNOT_ENTER_CAPTURE, error.GetErrorId());
    });
}

void CCameraAP::OnLeaveRecImage() {
    if (m_mode != Mode::Capture)
        return;
    m_mode = Mode::Off;
    m_handoff.Close();
}

bool CCameraAP::StartCaptureImage(Frame frame) {
    CamLog(u"+StartCaptureImage");
    if (!m_handoff.IsOpen() || !m_maker) {
        OnLeaveRecImage();
        Fail(IDS_CANNOT_CAPTURE, IDS_WRONG_STATE);
        return false;
    }

    const bool arrived = [this] {
        const WaitCursor wait;
        return m_handoff.WaitForFrame();
    }();
    if (frame == Frame::Picture) {
        if (!arrived)
            CamLog(u"Can't get image 2nd callback");
        m_handoff.EndStream();
        m_driver.CameraEnd();
    } else if (arrived) {
        PlayShutterSound();
    } else {
        m_handoff.EndStream();
        m_handoff.ReleaseDriver();
        CamLog(u"ERR_GET_IMAGEFRAME)");
        m_driver.CameraEnd();
        OnLeaveRecImage();
        Fail(IDS_CANNOT_CAPTURE, IDS_NO_FRAME);
        return false;
    }
    StartCaptureImage2(frame);
    return true;
}

void CCameraAP::StartCaptureImage2(Frame frame) {
    const std::span<const BYTE> pixels = m_handoff.TakeFrame();
    if (frame == Frame::Review) {
        m_osd.Hold();
        m_maker->BuildReview(pixels, m_osd.ReviewPicture());
        m_handoff.ReleaseDriver();
        Switch2Review();
    } else if (PictureMaker::SaveSnapImage(m_maker->EncodeImage(pixels, m_settings.block.jpegQuality),
                                           m_request.OutputPath())) {
        m_request.MarkSaved();
    }
}

void CCameraAP::PlayShutterSound() {
    const CamGFunc::ForcedSound& forced = m_settings.forcedSound;
    if (!m_settings.block.shutterSound && !forced)
        return;
    if (forced && waveOutGetVolume() == 0)
        waveOutSetVolume(forced.Volume());
    if (!FileExists(m_settings.shutterSoundFile)) {
        CamLog(u"m_strSnapSound is NULL, the wav file not exist");
        return;
    }
    // The program closes with its reply, which would cut off a sound in the background.
    CamLog(u"+CamGFunc::CamPlaySound");
    m_sound.CamPlaySound(m_settings.shutterSoundFile,
                         m_requestPending || forced ? CamGFunc::SND_SYNC : CamGFunc::SND_ASYNC);
    CamLog(u"-CamGFunc::CamPlaySound");
}

void CCameraAP::Switch2Review() {
    m_inReview = true;
    UpdateOSD();
}

void CCameraAP::FinishCapture() {
    constexpr DWORD kReviewTime = 1000;
    if (!m_requestPending) {
        Sleep(kReviewTime);
        LeaveReview();
        return;
    }

    if (!IsWindow(m_request.Fields().hWndToNotify)) {
        OnReturnRequire(ERR_IACW_CANCEL);
    } else if (!IsInFront()) {
        OnReturnRequire(ERR_IACW_ABORT);
    } else {
        if (m_wantsTransition && m_request.IsSaved())
            m_animation.fnPlay();
        OnReturnRequire(ERR_IACW_SUCCESS);
    }
    PostClose();
}
