#include "ui/scrolling/ScrollAnimation.h"

#include <cmath>

#include "ui/drawing/Drawing.h"
#include "ui/scrolling/AnimationManager.h"

namespace {

// Speeds are in pixels for each step.
constexpr float kMaxReleaseSpeed = 32;
constexpr float kMinSpeed = 1;
constexpr float kDeceleration = 0.5f;
constexpr float kSpringPerPixel = 0.035f;

// What is left of the velocity after a step.
constexpr float kGliding = 0.99f;
constexpr float kReturning = 0.9f;
constexpr float kLanding = 0.7f;

// A return that is this near to the end and faster than this is braked for the landing.
constexpr int kLandingDistance = 60;
constexpr float kLandingSpeed = 5;

}  // namespace

void ScrollAnimation::Bind(const RECT& viewport, int& position) {
    m_viewport = viewport;
    m_position = &position;
}

void ScrollAnimation::SetContentHeight(int height) {
    SetLimit(std::min(0, m_viewport.Height() - height));
}

void ScrollAnimation::Clamp() {
    *m_position = *m_position < m_minimum ? m_minimum : std::min(*m_position, kMaximum);
}

void ScrollAnimation::Press(POINT pen) {
    m_pressed = true;
    m_penY = m_previousPenY = pen.y;
    m_positionBeforeStep = *m_position;
    m_springingFrom = kNeither;
}

void ScrollAnimation::Drag(POINT pen) {
    m_previousPenY = m_penY;
    m_penY = pen.y;
}

void ScrollAnimation::Release() {
    if (m_pressed)
        m_velocity = std::clamp(float(m_penY - m_previousPenY), -kMaxReleaseSpeed, kMaxReleaseSpeed);
    m_pressed = false;
}

RECT ScrollAnimation::GetScrolledBand() const {
    const int moved = *m_position - m_positionBeforeStep;
    const int height = std::min(m_viewport.Height(), std::abs(moved));
    return RECT::At(m_viewport.left, moved >= 0 ? m_viewport.top : m_viewport.bottom - height, m_viewport.Width(),
                    height);
}

void ScrollAnimation::BlitScrolled(HDC dc, HDC previousFrame) const {
    const int moved = *m_position - m_positionBeforeStep;
    const RECT kept = Intersection(m_viewport, m_viewport.Moved(0, moved));
    BitBlt(dc, kept.left, kept.top, kept.Width(), kept.Height(), previousFrame, kept.left, kept.top - moved);
}

void ScrollAnimation::DrawFrame(HDC dc, const RECT& paintRect, const Painter& paint) {
    const HDC previousFrame = IsRunning() ? GetManager()->GetBuffer().GetMemoryDC() : nullptr;
    if (!previousFrame) {
        paint(paintRect);
        return;
    }

    // A paint that comes between two steps finds the buffer moved already.
    const bool followsKeptFrame = GetFrame() > 1 && m_keptFrame == GetFrame() - 1;
    const RECT wanted = Union(paintRect, m_viewport);
    if (followsKeptFrame && wanted == m_viewport) {
        paint(GetScrolledBand());
        BlitScrolled(dc, previousFrame);
    } else {
        paint(wanted);
    }
    CopyArea(previousFrame, m_viewport, dc);
    m_keptFrame = GetFrame();
}

bool ScrollAnimation::Start() {
    if (!m_position)
        return false;
    m_settled = false;
    m_positionBeforeStep = *m_position;
    DiscardFrame();
    return true;
}

bool ScrollAnimation::Step() {
    if (m_settled)
        return false;
    m_positionBeforeStep = *m_position;

    if (const End end = PassedEnd(); end != kNeither)
        PullBack(end);
    *m_position += int(m_velocity);
    Damp();
    if (std::abs(m_velocity) >= kDeceleration)
        m_velocity -= std::copysign(kDeceleration, m_velocity);

    GetManager()->AddDirtyRect(m_viewport);
    return true;
}

ScrollAnimation::End ScrollAnimation::PassedEnd() const {
    return Overshoot(kTop) > 0 ? kTop : Overshoot(kBottom) > 0 ? kBottom : kNeither;
}

int ScrollAnimation::Overshoot(End end) const {
    return end == kTop ? *m_position - kMaximum : m_minimum - *m_position;
}

void ScrollAnimation::PullBack(End end) {
    m_springingFrom = end;
    const float outward = m_velocity * float(end) - float(Overshoot(end)) * kSpringPerPixel;
    m_velocity = (outward < 0 ? std::min(outward, -kMinSpeed) : outward) * float(end);
}

void ScrollAnimation::Damp() {
    if (m_springingFrom == kNeither) {
        m_velocity *= kGliding;
        if (std::abs(m_velocity) < kMinSpeed && PassedEnd() == kNeither)
            Settle();
        return;
    }

    const int overshoot = Overshoot(m_springingFrom);
    const float outward = m_velocity * float(m_springingFrom);
    if (overshoot <= 0) {
        *m_position = m_springingFrom == kTop ? kMaximum : m_minimum;
        Settle();
    } else if (outward > 0) {
        m_velocity *= kGliding;
    } else {
        m_velocity *= overshoot < kLandingDistance && outward < -kLandingSpeed ? kLanding : kReturning;
    }
}

void ScrollAnimation::Settle() {
    m_velocity = 0;
    m_springingFrom = kNeither;
    m_settled = true;
}
