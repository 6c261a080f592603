#include "ui/scrolling/ScrollDragHelper.h"

#include <cstdlib>

void ScrollDragHelper::Begin(POINT pen) {
    m_state = State::Pressed;
    m_pressY = pen.y;
    m_positionAtPress = *m_position;
}

void ScrollDragHelper::Move(POINT pen) {
    const int moved = pen.y - m_pressY;
    if (m_state == State::Pressed && std::abs(moved) >= m_threshold)
        m_state = State::Dragging;
    if (IsDragging())
        *m_position = m_positionAtPress + moved;
}
