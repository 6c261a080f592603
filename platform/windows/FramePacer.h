#pragma once

#include "platform/base/Host.h"
#include "platform/windows/Connection.h"

namespace wire {

inline Clock::duration FrameTime() {
    constexpr int kFramesPerSecond = 60;
    return host::RealDuration(1000) / kFramesPerSecond;
}

/// Keeps a run of frames to the display's rate, however long each takes to draw.
class FramePacer {
public:
    /// Notes that a frame was shown.
    void Advance() {
        constexpr int kFramesInAPause = 4;
        const auto now = Clock::now();
        const bool startsRun = now > m_due + kFramesInAPause * FrameTime();
        m_due = startsRun ? now + FrameTime() : std::max(m_due + FrameTime(), now);
    }

    Clock::time_point NextFrame() const { return m_due; }

private:
    Clock::time_point m_due;
};

}  // namespace wire
