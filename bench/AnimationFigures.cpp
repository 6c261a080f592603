/*
 * Composes a 240 by 320 stage at steps of 30 ms through three phases of each mode, and reports the
 * slowest moment in milliseconds against a limit of 3.
 */
#include "animation/Stage.h"
#include "bench/Figure.h"

/// The slowest moment of any phase of any mode.
FIGURE(TransitionFrame) {
    Stage stage;
    CDibSurface565 screen;
    stage.Create({240, 320});
    screen.Create({240, 320});
    stage.screen = screen;
    stage.SetBackgrounds(nullptr, {240, 268}, nullptr, RECT::At(20, 41, 200, 200));
    stage.frames = FrameFile(u"\\Windows\\transition5_0020.pzl");
    // Without frames the figure would time something else than a transition, so it stops here and
    // reports nothing.
    if (stage.frames.Count() == 0)
        return state.SkipWithError("no frame file");

    double slowest = 0;
    for (int mode = ANIM_MODE_FADE; mode <= ANIM_MODE_VG_TO_MOSARO; ++mode) {
        const Transition transition{.mode = AnimationMode(mode),
                                    .duration = 300,
                                    .secondDuration = 300,
                                    .targetScale = 0.7f,
                                    .steps = 7,
                                    .bandTop = 222,
                                    .bandHeight = 44};
        for (const int phase : {0, 1, 2}) {
            for (DWORD elapsed = 0; elapsed <= PhaseDuration(transition, phase); elapsed += 30) {
                const PhaseValues values = ValuesAt(transition, phase, elapsed, stage.frames.Count());
                // The median of nine calls keeps one interruption from passing for a slow moment;
                // the maximum is then taken over these medians.
                slowest = std::max(slowest, MedianSeconds(9, [&] { stage.Compose(transition, phase, values); }));
            }
        }
    }
    ReportLimit(state, slowest * 1000, 3, "ms");
}
