#pragma once

#include "animation/Kinetra.h"
#include "camera/framework/LoadedLibrary.h"
#include "platform/windows/Windows.h"

/// The transition from the camera to the journal, and the background picture that it starts from.
class CamAnimation {
public:
    bool fnPrepareVestiCamBK(HWND window) { return m_background.Load(window, u"\\windows\\Vesticam_bk.bmp"); }

    /// Null while the picture is not loaded.
    HDC fnGetVestiCamBKDC() const { return m_background.dc.get(); }

    /// A failure also releases the background.
    bool fnAnimationInit(HWND window);

    /// Starts the transition, which plays on by itself.
    bool fnPlay();

    /// Waits for a transition that is playing.
    bool fnAnimationDeinit();

    bool IsReady() const { return m_bInit; }

private:
    struct Backdrop {
        bool Load(HWND window, std::u16string_view path);

        UniqueBitmap bitmap;
        UniqueDC dc;
        SIZE size{};
    };

    static bool fnPrepareVestiCamBK1(HWND window, Backdrop& backdrop);
    bool BindKinetra();
    bool HandOverBackgrounds(HWND window);
    void Release();

    LoadedLibrary m_kinetra;
    decltype(&InitAnimate) m_initAnimate = nullptr;
    decltype(&CleanUpAnimate) m_cleanUpAnimate = nullptr;
    decltype(&AnimateCamToVGT) m_animateCamToVGT = nullptr;
    decltype(&SetBkImage) m_setBkImage = nullptr;

    Backdrop m_background;
    bool m_bInit = false;
};
