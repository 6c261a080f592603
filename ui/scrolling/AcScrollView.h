#pragma once

#include "ui/core/AcView.h"
#include "ui/scrolling/ScrollAnimation.h"
#include "ui/scrolling/ScrollDragHelper.h"

/// A page whose content follows the pen and flies on when that is lifted. It only keeps the scroll position; the
/// derived view places its controls by it when it draws.
class AcScrollView : public AcView {
public:
    AcScrollView();

    /// The whole client area unless it is set. Set it before the range.
    void SetViewport(const RECT& viewport) { m_scroll.Bind(viewport, m_position); }
    void SetScrollRange(int contentHeight) { m_scroll.SetContentHeight(contentHeight); }

    /// 0 at the top of the content, negative further down.
    int GetScrollPosition() const { return m_position; }
    void SetScrollPosition(int position) { m_position = position; }
    void ClampScroll() { m_scroll.Clamp(); }

    /// Ends the flight where it is.
    void StopScrolling();

    bool OnLButtonDown(POINT pen, CBmpBase*& pressed) override;
    bool OnMouseMove(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;

protected:
    /// For a derived view's Draw. In flight `paint` gets only the band that has come into view, and the rest of the
    /// viewport is moved over from the previous frame.
    void DrawScrolled(HDC dc, const RECT& paintRect, const ScrollAnimation::Painter& paint) {
        m_scroll.DrawFrame(dc, paintRect, paint);
    }

private:
    ScrollDragHelper m_drag;
    ScrollAnimation m_scroll;
    int m_position = 0;
    bool m_pressed = false;
};
