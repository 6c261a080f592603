#pragma once

#include "platform/graphics/Geometry.h"

/// A pen that has moved further than this up or down is scrolling, and no longer tapping.
inline constexpr int kDragThreshold = 27;

/// Makes a scroll position follow the pen, without limit, once the pen has moved far enough.
class ScrollDragHelper {
public:
    void Init(int& position) { m_position = &position; }
    void SetThreshold(int pixels) { m_threshold = pixels; }

    void Begin(POINT pen);
    void Move(POINT pen);
    void End() { m_state = State::Idle; }
    bool IsDragging() const { return m_state == State::Dragging; }

private:
    enum class State { Idle, Pressed, Dragging };

    int* m_position = nullptr;
    int m_threshold = 0;
    State m_state = State::Idle;
    int m_pressY = 0;
    int m_positionAtPress = 0;
};
