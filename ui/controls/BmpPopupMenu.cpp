#include "ui/controls/BmpPopupMenu.h"

#include <cstdlib>

#include "ui/scrolling/ScrollDragHelper.h"

namespace {

// Where the rows can be dragged, a press must rest longer before it counts as a choice.
constexpr DWORD kHighlightDelay = 10;
constexpr DWORD kPagedHighlightDelay = 100;

}  // namespace

bool CBmpPopupMenu::OnLButtonDown(POINT pen) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        return subMenu->OnLButtonDown(pen);
    if (!IsVisible())
        return false;
    if (!IsEnabled())
        return true;
    if (!HitTest(pen)) {
        Dismiss();
        return true;
    }

    m_dragged = false;
    m_pressedZone = ZoneAt(pen.y);
    if (m_pressedZone == Zone::Rows) {
        PressRow(pen);
    } else {
        SetPressed(true);
        if (CanPage(m_pressedZone))
            Repaint();
    }
    return true;
}

bool CBmpPopupMenu::OnMouseMove(POINT pen) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        return subMenu->OnMouseMove(pen);
    if (!IsPressed())
        return false;
    if (!IsPaged() || m_pressedZone != Zone::Rows)
        return true;

    m_dragged |= std::abs(pen.y - m_pressY) > kDragThreshold;
    const int moved = std::exchange(m_lastY, pen.y) - pen.y;
    if (m_dragged) {
        m_selectionShown = false;
        DragRows(moved);
    }
    return true;
}

bool CBmpPopupMenu::OnLButtonUp(POINT pen) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        return subMenu->OnLButtonUp(pen);
    if (!IsPressed())
        return HitTest(pen);
    SetPressed(false);
    Invalidate();

    if (m_dragged) {
        SnapRows();
    } else if (HitTest(pen) && m_pressedZone != Zone::Rows) {
        if (ZoneAt(pen.y) == m_pressedZone)
            Page(m_pressedZone);
    } else if (HitTest(pen) && m_selectionShown) {
        Repaint();
        TapSelectedRow();
    }
    return true;
}

bool CBmpPopupMenu::OnTimer(UINT id) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        return subMenu->OnTimer(id);
    if (id != TIMERID_MENU_PRESS)
        return false;
    KillTimer(GetWindow(), id);
    if (IsPressed() && m_pressedZone == Zone::Rows && !m_dragged) {
        m_selectionShown = true;
        Repaint();
    }
    return true;
}

void CBmpPopupMenu::PressRow(POINT pen) {
    const std::optional row = SelectableRowAt(pen.y);
    if (!row)
        return;
    m_selected = *row;
    m_selectionShown = false;
    m_pressY = m_lastY = pen.y;
    SetPressed(true);
    SetTimer(GetWindow(), TIMERID_MENU_PRESS, IsPaged() ? kPagedHighlightDelay : kHighlightDelay);
}
