#pragma once

// Full-screen transitions. Each plays on a thread of the library, and the call that starts it returns at once: TRUE
// when it has started or another is running. Without an engine every call but InitAnimate does nothing.

#include "platform/graphics/Gdi.h"

enum KinetraOrdinal {
    kOrdinalBeginAnimate = 10,
    kOrdinalInitAnimate = 20,
    kOrdinalCleanUpAnimate = 30,
    kOrdinalAnimateCamToVGT = 40,
    kOrdinalRotateScreen = 50,
    kOrdinalSetBkImage = 60,
    kOrdinalAnimateMosaroToVGT = 70,
    kOrdinalSetMFBKImage = 80,
    kOrdinalAnimateVGTToMosaro = 90,
};

extern "C" {

VESTIGA_EXPORT BOOL InitAnimate();

/// Waits for a running transition, then frees the engine.
VESTIGA_EXPORT void CleanUpAnimate();

/// The camera's background, and the one on which its picture shrinks (without `src2`, "Vesticam_bk1.zrn"). The
/// rectangle is the picture's place on the screen. Not while a transition runs.
VESTIGA_EXPORT BOOL SetBkImage(HDC src, int cx, int cy, HDC src2, int x, int y, int w, int h);

/// The background of the home-screen transitions. Not while a transition runs.
VESTIGA_EXPORT BOOL SetMFBKImage(HDC src, int cx, int cy);

/// Fades to black, and from there to the next screen.
VESTIGA_EXPORT BOOL BeginAnimate();

/// Shrinks the screen away, and lets the turned one grow.
VESTIGA_EXPORT BOOL RotateScreen();

/// Fades the band of `height` rows from row `top` of the background in; then, over the next screen, shrinks the picture
/// to `scale` while it moves down by `steps` rows.
VESTIGA_EXPORT BOOL AnimateCamToVGT(float scale, int steps, int top, int height, int durationMs, int secondDurationMs);

/// Play the frame file of the variant, forwards and backwards.
VESTIGA_EXPORT BOOL AnimateMosaroToVGT(int variant);
VESTIGA_EXPORT BOOL AnimateVGTToMosaro(int variant);
}
