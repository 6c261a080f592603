/*
 * Runs transitions on a test phone, both through the functions that Kinetra.dll exports by ordinal
 * and through the engine itself, and checks what the screen shows. The fixture puts up a red
 * window, which the tests repaint to play the next screen and whose procedure counts the engine's
 * end messages. The speed of the host's clock decides whether a transition lasts long enough to be
 * looked at or is over quickly.
 */
#include <limits>

#include <gmock/gmock.h>

#include "animation/AnimationEngine.h"
#include "animation/Kinetra.h"
#include "platform/base/Host.h"
#include "platform/base/Libraries.h"
#include "platform/windows/Display.h"
#include "tests/support/TestPhone.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

/// A phone whose screen is one red window.
class Transitions : public testing::Test {
protected:
    Transitions() {
        RegisterClassW({.lpszClassName = u"Canvas", .lpfnWndProc = WndProc});
        m_window = CreateWindowExW(0, u"Canvas", u"", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, HWND{});
        Paint(kRed);
        // Waits for the red to arrive, so that each test starts from a known screen.
        EXPECT_TRUE(Shows(kRed));
    }

    void Paint(COLORREF color) { FillSolidRect(WindowDC(m_window), GetClientRect(m_window), color); }

    // Pumps messages until every pixel of the work area has the colour. A single pixel left over
    // from a transition is enough to keep it waiting.
    bool Shows(COLORREF color) {
        return PumpUntil(
            [&] { return m_phone.Shoot().Count(kWorkArea, color) == kWorkArea.Width() * kWorkArea.Height(); });
    }

    static LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // The comparison adds 0 or 1. The counter is static because a window procedure has no
        // fixture object to reach.
        s_ended += message == CAnimationEngine::kTransitionDone;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static inline int s_ended = 0;
    TestPhone m_phone;
    HWND m_window;
};

}  // namespace

TEST_F(Transitions, AFadeHidesTheNextScreenAndCleaningUpWaitsForIt) {
    const HMODULE library = LoadLibraryW(u"Kinetra.dll");
    const auto begin = GetProcAddressAs<decltype(BeginAnimate)>(library, kOrdinalBeginAnimate);
    ASSERT_TRUE(begin);
    // Before InitAnimate there is nothing to begin, so the call has to fail. Afterwards it
    // succeeds, even when repeated during the fade.
    EXPECT_FALSE(begin());

    // A slow clock keeps the fade in its black wait for the next screen for as long as the test needs.
    host::SetClockSpeed(0.1);
    ASSERT_TRUE(GetProcAddressAs<decltype(InitAnimate)>(library, kOrdinalInitAnimate)());
    EXPECT_TRUE(begin());
    EXPECT_TRUE(begin());
    // The window is blue by now, yet the screen must be black: the transition covers what is
    // painted beneath it.
    Paint(kBlue);
    EXPECT_TRUE(Shows(RGB(0, 0, 0)));

    // With the slow clock the wait inside the clean-up would take very long.
    host::SetClockSpeed(50);
    GetProcAddressAs<decltype(CleanUpAnimate)>(library, kOrdinalCleanUpAnimate)();
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_TRUE(Shows(kBlue));
    EXPECT_FALSE(FindWindowW(u"ANIMATION_WINDOW", nullptr));
}

TEST_F(Transitions, TheBackgroundsStayAsTheyAreWhileATransitionDrawsOnThem) {
    const HMODULE library = LoadLibraryW(u"Kinetra.dll");
    const auto setBackgrounds = GetProcAddressAs<decltype(SetBkImage)>(library, kOrdinalSetBkImage);
    const auto setSecondBackground = GetProcAddressAs<decltype(SetMFBKImage)>(library, kOrdinalSetMFBKImage);
    const WindowDC source(m_window);
    ASSERT_TRUE(GetProcAddressAs<decltype(InitAnimate)>(library, kOrdinalInitAnimate)());
    ASSERT_TRUE(setBackgrounds(source, kScreenWidth, kWorkArea.Height(), nullptr, 0, kBarHeight, 240, 200));

    // A band of the whole first background fades in, for long and with frames close together.
    host::SetClockSpeed(50);
    // The longest duration a WORD can hold keeps the first phase running throughout the calls
    // below.
    ASSERT_TRUE(GetProcAddressAs<decltype(AnimateCamToVGT)>(library, kOrdinalAnimateCamToVGT)(
        0.7f, 7, 0, kWorkArea.Height(), std::numeric_limits<WORD>::max(), 300));
    // Each would free or overwrite an image that is being drawn from.
    int accepted = 0;
    // All 600 calls must be refused, since the sum has to stay 0.
    for (int i = 0; i < 300; ++i) {
        accepted += setBackgrounds(source, kScreenWidth, kWorkArea.Height(), nullptr, 0, 0, 0, 0);
        accepted += setSecondBackground(source, kScreenWidth, kScreenHeight);
    }
    EXPECT_EQ(accepted, 0);

    host::SetClockSpeed(1000);
    // The setter is accepted again once the transition is over, so its success serves as the sign
    // of the end.
    EXPECT_TRUE(PumpUntil([&] { return setSecondBackground(source, kScreenWidth, kScreenHeight); }));
    GetProcAddressAs<decltype(CleanUpAnimate)>(library, kOrdinalCleanUpAnimate)();
    EXPECT_TRUE(FreeLibrary(library));
}

TEST_F(Transitions, EveryModeRunsToItsEndAndLeavesTheNextScreen) {
    host::SetClockSpeed(10);
    const auto engine = CAnimationEngine::Create();
    ASSERT_TRUE(engine);

    int started = 0;
    for (const OutputKind output : {OutputKind::FrameBuffer, OutputKind::Window}) {
        for (int mode = ANIM_MODE_FADE; mode <= ANIM_MODE_VG_TO_MOSARO; ++mode) {
            // Odd runs end on blue and even ones on red. As the fixture starts with red, the next
            // screen always differs from the one before, and a stale screen cannot pass for the
            // new one.
            const COLORREF next = ++started % 2 ? kBlue : kRed;
            ASSERT_TRUE(engine->Start(
                {.mode = AnimationMode(mode), .duration = 100, .variant = mode % 2, .output = output}, m_window));
            Paint(next);
            // Both are needed: the message shows that the end was reported, exactly once for each
            // start, and IsBusy that the engine can take the next Start.
            EXPECT_TRUE(PumpUntil([&] { return s_ended == started && !engine->IsBusy(); })) << mode;
            EXPECT_TRUE(Shows(next)) << mode;
        }
    }
}

TEST(FrameFile, ThePhonesOwnFilesAreWhole) {
    for (const auto* path : {u"\\Windows\\transition4_0020.pzl", u"\\Windows\\transition5_0020.pzl"}) {
        const FrameFile file(path);
        EXPECT_GT(file.Count(), 2);
        for (int index = 0; index < file.Count(); ++index)
            EXPECT_TRUE(file.Decode(index, {kScreenWidth, kScreenHeight})) << index;
    }
    // Without any source for the backgrounds, the mounted picture's surroundings are expected to
    // be white, 0xFFFF.
    Stage stage;
    ASSERT_TRUE(stage.Create({240, 320}) && stage.SetBackgrounds(nullptr, {240, 268}, nullptr, {}));
    stage.MountPicture({});
    EXPECT_EQ(stage.c.Pixels().Row(0)[0], 0xFFFF);
}
