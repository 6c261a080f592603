#include "camera/CamAnimation.h"

#include <utility>

#include "camera/CamLog.h"
#include "platform/camera/CameraDriver.h"

namespace {

// The band with the hint fades out, then the picture shrinks and sinks into its place on the postcard.
constexpr int kBandTop = 222;
constexpr int kBandHeight = 44;
constexpr int kFadeTime = 300;
constexpr float kFinalScale = 0.7f;
constexpr int kSinkRows = 7;
constexpr int kShrinkTime = 300;

}  // namespace

bool CamAnimation::Backdrop::Load(HWND window, std::u16string_view path) {
    CamLog(u"+fnPrepareVestiCamBK()");
    dc.reset();
    bitmap.reset(SHLoadDIBitmap(path));
    const auto pixels = GetObject(bitmap.get());
    if (!pixels) {
        CamLog(u"Load DIB fail");
        return false;
    }
    size = {pixels->bmWidth, pixels->bmHeight};
    dc.reset(CreateCompatibleDC(WindowDC(window)));
    SelectObject(dc.get(), bitmap.get());
    CamLog(u"-fnPrepareVestiCamBK()");
    return true;
}

bool CamAnimation::fnPrepareVestiCamBK1(HWND window, Backdrop& backdrop) {
    return backdrop.Load(window, u"\\windows\\Vesticam_bk1.bmp");
}

bool CamAnimation::fnAnimationInit(HWND window) {
    if (m_bInit) {
        CamLog(u"Animation has already been Init");
    } else if (m_bInit = BindKinetra() && m_initAnimate(); !m_bInit) {
        CamLog(u"InitAnimate() Fail");
    } else if (HandOverBackgrounds(window)) {
        CamLog(u"-fnAnimationInit()");
        return true;
    }
    Release();
    CamLog(u"$Err -fnAnimationInit()");
    return false;
}

bool CamAnimation::BindKinetra() {
    if (!m_kinetra)
        m_kinetra = LoadedLibrary(u"Kinetra.dll");
    return m_kinetra.Bind(m_initAnimate, kOrdinalInitAnimate) &&
           m_kinetra.Bind(m_cleanUpAnimate, kOrdinalCleanUpAnimate) &&
           m_kinetra.Bind(m_animateCamToVGT, kOrdinalAnimateCamToVGT) &&
           m_kinetra.Bind(m_setBkImage, kOrdinalSetBkImage);
}

bool CamAnimation::HandOverBackgrounds(HWND window) {
    Backdrop second;
    if (!fnPrepareVestiCamBK1(window, second)) {
        CamLog(u"Prepare Background Fail");
        return false;
    }
    m_setBkImage(m_background.dc.get(), m_background.size.cx, m_background.size.cy, second.dc.get(), kViewfinder.left,
                 kViewfinder.top, kViewfinder.Width(), kViewfinder.Height());
    return true;
}

bool CamAnimation::fnPlay() {
    if (!m_bInit) {
        CamLog(u"m_bInit = FALSE");
        return false;
    }
    m_animateCamToVGT(kFinalScale, kSinkRows, kBandTop, kBandHeight, kFadeTime, kShrinkTime);
    return true;
}

bool CamAnimation::fnAnimationDeinit() {
    if (!m_bInit) {
        CamLog(u"m_bInit = FALSE then don't need to clear up");
        return false;
    }
    Release();
    return true;
}

void CamAnimation::Release() {
    m_background = {};
    if (std::exchange(m_bInit, false))
        m_cleanUpAnimate();
}
