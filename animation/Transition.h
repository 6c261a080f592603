#pragma once

// What a transition is, and how its phases run over time.

#include "platform/base/Types.h"

enum AnimationMode {
    ANIM_MODE_FADE,
    ANIM_MODE_ZOOM,
    ANIM_MODE_CAM_TO_VG,
    ANIM_MODE_ROTATE,
    ANIM_MODE_MOSARO_TO_VG,
    ANIM_MODE_VG_TO_MOSARO,
};

enum class OutputKind { Window, FrameBuffer };

struct Transition {
    AnimationMode mode;
    WORD duration;
    int variant = 1;  ///< which frame file
    OutputKind output = OutputKind::FrameBuffer;
    bool settle = true;  ///< whether to wait for the next screen before the second part

    // From the camera to the journal only.
    WORD secondDuration = 0;
    float targetScale = 1;
    int steps = 0;
    int bandTop = 0;
    int bandHeight = 0;
};

/// One moment of a phase.
struct PhaseValues {
    int level = 0;  ///< an alpha, or a frame's index
    float fadeFactor = 0;
    float scale = 0;
    int step = 0;  ///< rows moved down
};

WORD PhaseDuration(const Transition& transition, int phase);
PhaseValues ValuesAt(const Transition& transition, int phase, DWORD elapsed, int frameCount);
