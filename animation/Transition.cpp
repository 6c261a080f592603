/*
 * Turns the time that has passed in a phase into the numbers its frame is drawn with. ValuesAt
 * asks PhaseDuration how long the phase lasts, measures the elapsed time against that in a
 * Progress, and fills just the fields that the mode and phase use, leaving the others at their
 * defaults. Nothing is kept between calls, so moments may be skipped or asked for in any order.
 */
#include "animation/Transition.h"

#include <algorithm>

#include "animation/Pixels.h"

namespace {

/// How far a phase has come.
class Progress {
public:
    // A duration of 0 is done at once, which keeps the divisions by m_duration below from ever
    // dividing by zero.
    Progress(DWORD elapsed, WORD duration) : m_done(elapsed >= duration), m_elapsed(elapsed), m_duration(duration) {}

    bool IsDone() const { return m_done; }

    // The 64-bit product cannot overflow, and the division drops the fraction: from 0 to 7 at 150
    // of 300 gives 3. While `first` and `last` differ, `last` itself comes only when the time is
    // up.
    int Count(int first, int last) const {
        return m_done ? last : int(first + (std::int64_t{last} - first) * m_elapsed / m_duration);
    }

    float Linear(float first, float last) const { return m_done ? last : first + (last - first) * Fraction(); }

    /// Slow at both ends.
    float Eased(float first, float last) const {
        if (m_done)
            return last;
        // Two parabolas that meet half way, at u = 1, where both give first + halfWay.
        const float halfWay = (last - first) / 2, u = Fraction() * 2, v = u - 1;
        return u < 1 ? halfWay * u * u + first : first - halfWay * (v * (v - 2) - 1);
    }

private:
    float Fraction() const { return float(m_elapsed) / m_duration; }

    bool m_done;
    DWORD m_elapsed;
    WORD m_duration;
};

int FrameIndex(AnimationMode mode, const Progress& progress, int frameCount) {
    const int last = std::max(frameCount - 1, 0);
    if (mode == ANIM_MODE_MOSARO_TO_VG)
        return std::clamp(progress.Count(1, last), 0, last);
    // Runs backwards and ends on frame 0. The clamps keep the index at 0 for files of no or one
    // frame.
    return progress.IsDone() ? 0 : std::clamp(progress.Count(last - 1, 1), 0, last);
}

}  // namespace

WORD PhaseDuration(const Transition& transition, int phase) {
    constexpr WORD kFadeIn = 250, kFrames = 400, kLastBlend = 100;
    if (phase == 0)
        return transition.duration;
    switch (transition.mode) {
    case ANIM_MODE_FADE:
        return kFadeIn;
    case ANIM_MODE_CAM_TO_VG:
        return transition.secondDuration;
    case ANIM_MODE_MOSARO_TO_VG:
    case ANIM_MODE_VG_TO_MOSARO:
        return phase == 1 ? kFrames : kLastBlend;
    default:
        return transition.duration;
    }
}

PhaseValues ValuesAt(const Transition& transition, int phase, DWORD elapsed, int frameCount) {
    constexpr int kTileOpacity = 200;
    const Progress progress(elapsed, PhaseDuration(transition, phase));
    const int rising = progress.Count(1, kOpaque);
    switch (transition.mode) {
    case ANIM_MODE_FADE:
        if (phase == 0)
            return {.level = rising, .fadeFactor = progress.Linear(1, 0.6f)};
        return {.level = rising, .scale = progress.Eased(0.75f, 1)};
    case ANIM_MODE_ZOOM:
        return {.level = progress.IsDone() ? 0 : progress.Count(kOpaque, 1),
                .fadeFactor = progress.Linear(0.6f, 1),
                .scale = progress.Linear(1, 0.75f)};
    case ANIM_MODE_CAM_TO_VG:
        if (phase == 0)
            return {.level = rising};
        return {.scale = progress.Eased(1, transition.targetScale), .step = progress.Count(0, transition.steps)};
    case ANIM_MODE_ROTATE:
        return {.scale = phase == 0 ? progress.Eased(1, 0.3f) : progress.Eased(0.3f, 1)};
    case ANIM_MODE_MOSARO_TO_VG:
    case ANIM_MODE_VG_TO_MOSARO:
        if (phase == 1)
            return {.level = FrameIndex(transition.mode, progress, frameCount)};
        return {.level =
                    phase == 0 && transition.mode == ANIM_MODE_MOSARO_TO_VG ? progress.Count(1, kTileOpacity) : rising};
    }
    return {};
}
