#pragma once

#include <functional>

#include "platform/graphics/Gdi.h"
#include "ui/scrolling/IAnimation.h"

/// Carries a scroll on after the pen is lifted: it flies with friction, and springs back from beyond an end.
class ScrollAnimation : public IAnimation {
public:
    using Painter = std::function<void(const RECT& area)>;

    /// The position is the content's offset in the viewport: 0 at its top, negative further down.
    void Bind(const RECT& viewport, int& position);
    const RECT& GetViewport() const { return m_viewport; }

    void SetLimit(int minimum) { m_minimum = minimum; }

    /// Sets the limit at which the content's end meets the viewport's.
    void SetContentHeight(int height);
    void Clamp();

    void Press(POINT pen);
    void Drag(POINT pen);

    /// The pen's last move becomes the velocity.
    void Release();

    /// In pixels for each step; positive moves the content down.
    float GetVelocity() const { return m_velocity; }

    /// The part of the viewport that the last step uncovered.
    RECT GetScrolledBand() const;

    /// Moves what stays in view from the previous frame to its new place.
    void BlitScrolled(HDC dc, HDC previousFrame) const;

    /// Has `paint` draw the rectangle; in flight, only the uncovered band, with the rest taken from the frame before.
    void DrawFrame(HDC dc, const RECT& paintRect, const Painter& paint);

    /// The content has changed, so the next frame is drawn whole.
    void DiscardFrame() { m_keptFrame = kNoFrame; }

private:
    static constexpr int kMaximum = 0;
    static constexpr int kNoFrame = -1;

    /// An end of the range, as the sign of the direction that leads out past it.
    enum End { kNeither = 0, kTop = 1, kBottom = -1 };

    bool Start() override;
    bool Step() override;
    void Stop() override { m_velocity = 0; }

    End PassedEnd() const;
    int Overshoot(End end) const;
    void PullBack(End end);
    void Damp();
    void Settle();

    RECT m_viewport{};
    int* m_position = nullptr;
    int m_minimum = 0;
    int m_positionBeforeStep = 0;

    bool m_pressed = false;
    int m_penY = 0;
    int m_previousPenY = 0;

    End m_springingFrom = kNeither;
    float m_velocity = 0;
    bool m_settled = false;
    int m_keptFrame = kNoFrame;
};
