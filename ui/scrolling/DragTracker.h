#pragma once

#include "platform/graphics/Geometry.h"

enum class DragAxis { Vertical, Horizontal };
enum class DragDirection { None, Up, Down, Left, Right };

/// The pen's last move.
struct FlickInfo {
    DragAxis axis = DragAxis::Vertical;
    DragDirection direction = DragDirection::None;
    int speed = 0;  ///< pixels in three seconds
    int distance = 0;
    DWORD tick = 0;

    bool IsVertical() const { return direction == DragDirection::Up || direction == DragDirection::Down; }
};

/// Tells whether a stroke of the pen ended in a flick along one axis.
class DragTracker {
public:
    explicit DragTracker(DragAxis axis = DragAxis::Vertical) : m_info{.axis = axis} {}

    void Begin(POINT pen);

    /// True when the move gave a new speed.
    bool Move(POINT pen);

    /// None when the last move was too short or too slow for a flick.
    DragDirection GetDirection();
    const FlickInfo& GetInfo() const { return m_info; }

private:
    FlickInfo m_info;
    POINT m_last{};
};
