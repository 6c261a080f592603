#include "ui/core/ViewTransition.h"

#include <utility>

#include "ui/core/AcView.h"

bool ViewTransition::Start(HWND window, AcView* view, Transition transition, const RECT* rect) {
    if (!window || !view)
        return false;
    m_window = window;
    m_view = view;
    m_transition = transition;
    m_frame = 0;
    InvalidateRect(window, rect);
    return true;
}

void ViewTransition::Reset() {
    *this = {};
}

bool ViewTransition::Step(HDC dc, const RECT& paintRect) {
    if (!m_view)
        return false;
    RECT dirty = paintRect;
    if (m_view->DrawTransitionFrame(dc, dirty, m_transition, m_frame)) {
        ++m_frame;
        InvalidateRect(m_window, &dirty);
        return true;
    }
    // It ends before the view hears of that, so that the view can start the next.
    std::exchange(m_view, nullptr)->OnTransitionEnd(m_transition);
    return false;
}
