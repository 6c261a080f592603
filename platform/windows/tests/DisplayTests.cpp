/*
 * Checks what ends up on the phone's screen by drawing into windows, taking screenshots and
 * counting pixels of known colours. Each test gets a fresh phone and a red window from the
 * fixture. Painted handles the waiting messages before it shoots, while a bare phone.Shoot shows
 * the screen as it stands, with paints still pending. The cases go from clipping, dialogs and the
 * title bar to the video overlay, the shadow buffer and the picture shared with the phone.
 */
#include <cstring>

#include <gmock/gmock.h>

#include "platform/graphics/Theme.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/NamedObjects.h"
#include "platform/windows/WindowTable.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);
constexpr RECT kTitleRows{0, 0, kScreenWidth, kBarHeight};
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

struct Display : testing::Test {
    Screenshot Painted(const std::string& name = {}) {
        // PeekMessageW does not wait, so the loop ends once nothing is left, and the paints that
        // were due are in the shot.
        for (MSG message; PeekMessageW(message);)
            DispatchMessageW(message);
        return phone.Shoot(name);
    }

    // Reads one value of the given type through an escape of the screen's context, by offering it
    // as a span of raw bytes. Output must therefore be a type that can be filled bytewise.
    template <typename Output>
    static Output Escape(int escape) {
        Output output{};
        EXPECT_GT(ExtEscape(WindowDC({}), escape, {}, std::as_writable_bytes(std::span(&output, 1))), 0);
        return output;
    }

    static void ShowShadow(DWORD show) {
        EXPECT_GT(ExtEscape(WindowDC({}), kEscapeShowShadowBuffer, std::as_bytes(std::span(&show, 1)), {}), 0);
    }

    // Declared before the window, so the phone is there when the window is created and outlives
    // it.
    TestPhone phone;
    Probe window{u"Own", {.color = kRed}};
};

TEST_F(Display, DrawingStaysInItsWindowAndUnderItsChildren) {
    const Probe child(u"Child", {{10, 10, 30, 30}, kGreen, WS_CHILD | WS_VISIBLE, 0, window});
    Painted();
    // The fill reaches past the window on every side, so only clipping can keep it out of the
    // title bar and off the child.
    FillSolidRect(WindowDC(window), {-50, -50, 500, 500}, kBlue);
    Screenshot screen = phone.Shoot();
    // The work area starts 26 rows down, so the child's rows 10 to 30 are rows 36 to 56 of the
    // screen. Blue fills the 240 by 268 window except for the child's 20 by 20 pixels.
    EXPECT_EQ(screen.Count({10, 36, 30, 56}, kGreen), 400);
    EXPECT_EQ(screen.Count({0, 0, kScreenWidth, kScreenHeight}, kBlue), 240 * 268 - 400);

    // What the child uncovers is painted afresh, and nothing else.
    MoveWindow(child, {10, 20, 30, 40});
    screen = Painted();
    EXPECT_EQ(screen.Count({10, 46, 30, 66}, kGreen), 400);
    // Moving down by 10 uncovers 10 rows of 20 pixels, which the window paints red: 200. Hiding
    // the child uncovers another 400, hence 600 below. The rest stays blue, as it was drawn
    // outside WM_PAINT.
    EXPECT_EQ(screen.Count(kWorkArea, kRed), 200);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(Painted().Count(kWorkArea, kRed), 600);
}

TEST_F(Display, DimsBehindADialogAndRepaintsWhatItUncovers) {
    {
        const Probe dialog(u"Dialog",
                           {{20, 100, 220, 200}, kWhite, WS_POPUP | WS_VISIBLE, WS_EX_DLGMODALFRAME, window});
        const Screenshot screen = Painted("dialog");
        EXPECT_EQ(screen.At(120, 100), kWhite);
        EXPECT_EQ(screen.At(20, 100), screen.At(5, 50)) << "the corner is round";
        EXPECT_THAT(GetRValue(screen.At(5, 50)), testing::AllOf(testing::Gt(80), testing::Lt(200)));
        // Changed while the dialog is open, so that blue at the end proves a fresh paint and not
        // just the end of the dimming.
        window.color = kBlue;
    }
    EXPECT_EQ(Painted().At(5, 50), kBlue);
}

TEST_F(Display, TitleBarShowsTheTitleAndTheBusySignUnlessTheWindowWantsItsRows) {
    const auto ink = [&] { return kTitleRows.Width() * kBarHeight - Painted("title").Count(kTitleRows, theme::kBar); };
    const int shortTitle = ink();
    SetWindowTextW(window, u"A title that is far too long for the bar");
    EXPECT_GT(ink(), shortTitle);
    const Screenshot calm = Painted();
    SetCursor(IDC_WAIT);
    EXPECT_FALSE(Painted("busy") == calm);
    SetCursor(IDC_NO);
    EXPECT_TRUE(Painted() == calm);

    constexpr RECT kWhole{0, 0, kScreenWidth, kScreenHeight};
    // Even a window that covers the whole screen stays beneath the title bar until the bar is
    // hidden for it.
    MoveWindow(window, kWhole);
    EXPECT_EQ(Painted().Count(kTitleRows, kRed), 0);
    SetTitleBarHidden(window, true);
    EXPECT_EQ(Painted().Count(kWhole, kRed), kScreenPixels);
}

TEST_F(Display, VideoShowsThroughTheKeyColour) {
    Painted();
    FillSolidRect(WindowDC(window), {0, 0, 10, 10}, FromRgb565(kOverlayKey));
    ShowVideoOverlay(std::vector<WORD>(kScreenPixels, ToRgb565(kGreen)));
    EXPECT_EQ(phone.Shoot().Count(kWorkArea, kGreen), 100);
    HideVideoOverlay();
    EXPECT_EQ(phone.Shoot().Count(kWorkArea, kGreen), 0);
}

TEST_F(Display, ShadowBufferIsShownFrameByFrameWhileTheScreenGoesOn) {
    Painted();
    const auto* frameBuffer = static_cast<const WORD*>(Escape<RawFrameBufferInfo>(GETRAWFRAMEBUFFER).pFramePointer);
    WORD* shadow = Escape<WORD*>(kEscapeGetShadowBuffer);
    constexpr int kProbed = 100 * kScreenWidth + 100;
    EXPECT_EQ(frameBuffer[kProbed], ToRgb565(kRed));

    std::fill_n(shadow, kScreenPixels, ToRgb565(kGreen));
    ShowShadow(1);
    // White goes into the buffer after it is shown, yet the screen stays green until the frame
    // event is set. Blue meanwhile reaches the frame buffer unseen, and appears when the shadow
    // buffer is turned off.
    std::fill_n(shadow, kScreenPixels, ToRgb565(kWhite));
    FillSolidRect(WindowDC(window), GetClientRect(window), kBlue);
    EXPECT_EQ(phone.Shoot().At(100, 100), kGreen);
    EXPECT_EQ(frameBuffer[kProbed], ToRgb565(kBlue));

    NamedEvent(kShadowFrameEvent).Set();
    EXPECT_EQ(phone.Shoot().At(100, 100), kWhite);
    ShowShadow(0);
    EXPECT_EQ(phone.Shoot().At(100, 100), kBlue);
}

// Any program may scribble over the memory that it shares with the phone. The window is shown whole again with the next
// pixel that it draws.
TEST_F(Display, WindowIsShownWholeWithItsNextDrawingAfterAScribbleOverItsPicture) {
    const std::uint64_t words[] = {~std::uint64_t{0}, 0x03, 0x04, 0x9E3779B97F4A7C15};
    const int windowPixels = Painted().Count(kWorkArea, kRed);
    const auto picture = *wire::WithWindow(window, [](wire::LocalWindow& found, auto&) { return found.picture; });
    int drawn = 0;
    for (const std::uint64_t word : words) {
        std::memcpy(static_cast<void*>(picture.get()), &word, sizeof word);
        // Each round draws one pixel in a new column, so after round n exactly n pixels are blue
        // and the others must be red again.
        FillSolidRect(WindowDC(window), RECT::At(++drawn, 0, 1, 1), kBlue);
        const Screenshot screen = phone.Shoot();
        EXPECT_EQ(screen.Count(kWorkArea, kBlue), drawn) << std::hex << word;
        EXPECT_EQ(screen.Count(kWorkArea, kRed), windowPixels - drawn) << std::hex << word;
    }
}

}  // namespace
