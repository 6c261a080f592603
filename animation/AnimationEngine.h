#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "animation/DisplayOutput.h"
#include "animation/Stage.h"

/// Plays one transition at a time. From the start of one until it is no longer busy, the stage is its thread's alone.
class CAnimationEngine {
public:
    /// Null when its window or surfaces cannot be made.
    static std::unique_ptr<CAnimationEngine> Create();

    /// Waits for a running transition.
    ~CAnimationEngine();

    bool IsBusy() const { return m_busy; }

    /// Both refuse while a transition runs, which draws from the backgrounds.
    bool SetBackgrounds(HDC first, SIZE size, HDC second, const RECT& picture);
    bool SetSecondBackground(HDC source, SIZE size);

    /// `notify` is posted kTransitionDone when the transition has ended.
    bool Start(const Transition& transition, HWND notify = {});

    static constexpr UINT kTransitionDone = 4506;

private:
    CAnimationEngine();

    bool CreateHiddenWindow();
    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Finish();

    // On the animation thread.
    void Play();
    void PlayFade();
    void PlayZoom();
    void PlayCameraToJournal();
    void PlayRotation();
    void PlayHomeToJournal();
    void PlayJournalToHome();
    void PlayPhase(int phase);
    void LoadFrames();
    void WaitForNextScreen(const Image& previous);
    void WaitForStableScreen();

    const SIZE m_screenSize;
    const std::u16string m_callerFolder;
    const NamedEvent m_frameEvent;
    const UINT m_doneMessage;
    HWND m_window{};
    HWND m_notifyWindow{};

    Stage m_stage;
    Transition m_transition{};
    std::optional<DisplayOutput> m_output;
    std::atomic<bool> m_busy = false;
    Thread m_thread;
};
