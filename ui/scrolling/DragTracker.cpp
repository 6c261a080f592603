#include "ui/scrolling/DragTracker.h"

#include <cstdlib>
#include <utility>

#include "platform/base/Clock.h"

namespace {

constexpr DWORD kSpeedScale = 3000;
constexpr int kMinFlickDistance = 5;

}  // namespace

void DragTracker::Begin(POINT pen) {
    m_info = {.axis = m_info.axis, .tick = GetTickCount()};
    m_last = pen;
}

bool DragTracker::Move(POINT pen) {
    using enum DragDirection;
    if (pen == m_last)
        return false;

    const bool vertical = m_info.axis == DragAxis::Vertical;
    const int moved = vertical ? pen.y - m_last.y : pen.x - m_last.x;
    m_last = pen;
    m_info.direction = vertical ? (moved > 0 ? Down : Up) : (moved > 0 ? Right : Left);
    m_info.distance = std::abs(moved);

    const DWORD now = GetTickCount();
    const DWORD elapsed = now - std::exchange(m_info.tick, now);
    if (elapsed == 0)
        return false;
    m_info.speed = int(m_info.distance * kSpeedScale / elapsed);
    return true;
}

DragDirection DragTracker::GetDirection() {
    if (m_info.distance < kMinFlickDistance || m_info.speed == 0)
        m_info.direction = DragDirection::None;
    return m_info.direction;
}
