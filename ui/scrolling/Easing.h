#pragma once

// The value at `frame` of a move from `start` by `change` that takes `frames` frames.

/// Fast at first.
constexpr int EaseOutQuad(int frame, int start, int change, int frames) {
    const float progress = float(frame) / float(frames);
    return int(float(start) - float(change) * progress * (progress - 2));
}

/// Slow at first.
constexpr int EaseInQuad(int frame, int start, int change, int frames) {
    const float progress = float(frame) / float(frames);
    return int(float(change) * progress * progress + float(start));
}
