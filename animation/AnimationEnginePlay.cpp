// What the animation thread does.

#include "animation/AnimationEngine.h"
#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/windows/Display.h"

namespace {

constexpr DWORD kFrameTime = 30;

/// A dialog, that is: a window that touches no edge at the top and left, and is smaller than the screen.
bool ForegroundFloats(SIZE screen) {
    const RECT window = GetWindowRect(GetForegroundWindow());
    return window.left > 0 && window.top > 0 && !window.IsEmpty() && window.Width() < screen.cx &&
           window.Height() < screen.cy;
}

}  // namespace

void CAnimationEngine::Play() {
    switch (m_transition.mode) {
    case ANIM_MODE_FADE:
        return PlayFade();
    case ANIM_MODE_ZOOM:
        return PlayZoom();
    case ANIM_MODE_CAM_TO_VG:
        return PlayCameraToJournal();
    case ANIM_MODE_ROTATE:
        return PlayRotation();
    case ANIM_MODE_MOSARO_TO_VG:
        return PlayHomeToJournal();
    case ANIM_MODE_VG_TO_MOSARO:
        return PlayJournalToHome();
    }
}

void CAnimationEngine::PlayFade() {
    Copy(m_stage.shown, m_stage.b);
    PlayPhase(0);
    WaitForNextScreen(m_stage.b);
    PlayPhase(1);
}

void CAnimationEngine::PlayZoom() {
    Copy(m_stage.shown, m_stage.c);
    WaitForNextScreen(m_stage.shown);
    PlayPhase(1);
}

void CAnimationEngine::PlayCameraToJournal() {
    Copy(m_stage.shown, m_stage.c);
    PlayPhase(0);
    WaitForNextScreen(m_stage.shown);
    m_stage.MountPicture(m_transition);
    PlayPhase(1);
}

void CAnimationEngine::PlayRotation() {
    Copy(m_stage.shown, m_stage.c);
    WaitForNextScreen(m_stage.shown);
    WaitForStableScreen();
    PlayPhase(0);
    Clear(m_stage.shown);
    Copy(m_stage.screen, m_stage.c);
    PlayPhase(1);
}

void CAnimationEngine::PlayHomeToJournal() {
    Copy(m_stage.shown, m_stage.c);
    LoadFrames();
    m_stage.DecodeFrame(0, m_stage.b);
    WaitForNextScreen(m_stage.c);
    PlayPhase(0);
    PlayPhase(1);
    Copy(m_stage.screen, m_stage.b);
    m_stage.PrepareLastFrame();
    PlayPhase(2);
}

void CAnimationEngine::PlayJournalToHome() {
    Copy(m_stage.shown, m_stage.b);
    LoadFrames();
    m_stage.PrepareLastFrame();
    WaitForNextScreen(m_stage.shown);
    PlayPhase(0);
    PlayPhase(1);
    Copy(m_stage.screen, m_stage.b);
    Copy(m_stage.screen, m_stage.shown);
    m_stage.DecodeFrame(0, m_stage.c);
    PlayPhase(2);
}

void CAnimationEngine::PlayPhase(int phase) {
    const DWORD start = GetTickCount();
    for (bool done = false; !done;) {
        if (MSG message; PeekMessageW(message)) {
            DispatchMessageW(message);
            continue;
        }
        const DWORD sample = GetTickCount();
        m_stage.Compose(m_transition, phase, ValuesAt(m_transition, phase, sample - start, m_stage.frames.Count()));
        done = sample - start >= PhaseDuration(m_transition, phase);

        if (const DWORD spent = GetTickCount() - sample; spent < kFrameTime)
            Sleep(kFrameTime - spent);
        m_output->Show(m_stage.shown);
    }
}

void CAnimationEngine::LoadFrames() {
    const LPCWSTR name = m_transition.variant == 0 ? u"%stransition4_0020.pzl" : u"%stransition5_0020.pzl";
    m_stage.frames = FrameFile(Format(name, m_callerFolder));
}

void CAnimationEngine::WaitForNextScreen(const Image& previous) {
    constexpr int kLooks = 100;
    if (!m_transition.settle || !m_stage.screen.pixels)
        return;

    // A fade also waits for the left soft key to change, which is the last thing that a program draws.
    const bool isFade = m_transition.mode == ANIM_MODE_FADE;
    const RECT content = RECT::At(0, m_screenSize.cy - 130, m_screenSize.cx - 20, 1);
    const RECT softKey = RECT::At(0, m_screenSize.cy - kBarHeight, m_screenSize.cx / 2 - kBarHeight, 1);

    SetThreadPriority(THREAD_PRIORITY_NORMAL);
    RECT probe = content;
    for (int look = 0; look < kLooks; ++look) {
        const bool changed = !AreasEqual(m_stage.screen, previous, probe);
        if (changed && isFade && probe == content)
            probe = softKey;
        else if (changed || (isFade && ForegroundFloats(m_screenSize)))
            break;
        Sleep(kFrameTime);
    }
    SetThreadPriority(THREAD_PRIORITY_HIGHEST);
}

void CAnimationEngine::WaitForStableScreen() {
    constexpr int kLooks = 19, kEqualLooksNeeded = 4;
    constexpr DWORD kPause = 100;
    for (int look = 0, equalLooks = 0; look < kLooks && equalLooks < kEqualLooksNeeded; ++look) {
        Sleep(kPause);
        equalLooks = AreasEqual(m_stage.screen, m_stage.shown, m_stage.screen.Bounds()) ? equalLooks + 1 : 0;
        Copy(m_stage.screen, m_stage.shown);
    }
}
