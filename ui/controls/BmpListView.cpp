#include "ui/controls/BmpListView.h"

#include <cmath>

#include "ui/drawing/Drawing.h"
#include "ui/scrolling/AnimationManager.h"
#include "ui/scrolling/ScrollDragHelper.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr DWORD kHighlightDelay = 60;

/// A press on a list that moves this many pixels in a frame is only meant to stop it.
constexpr float kCoastingSpeed = 2;

}  // namespace

CBmpListView::CBmpListView() {
    m_scroll.Bind(GetRect(), m_offset);
}

void CBmpListView::Reload(Skin skin) {
    SkinnedControl::Reload(std::move(skin));
    m_scroll.Bind(GetRect(), m_offset);
    SetItemCount(m_count);
}

void CBmpListView::SetItemCount(int count) {
    m_count = count;
    m_scroll.SetContentHeight(count * GetSkin().itemHeight);
}

void CBmpListView::SetScrollOffset(int offset) {
    if (!IsScrolling())
        m_offset = offset;
}

void CBmpListView::EnsureVisible() {
    if (!m_kinetic || !IsRow(m_selected))
        return;
    const RECT row = RowRect(m_selected);
    if (row.bottom > GetRect().bottom)
        m_offset -= row.bottom - GetRect().bottom;
    else if (row.top < GetY())
        m_offset += GetY() - row.top;
}

int CBmpListView::RowAt(int y) const {
    const int itemHeight = GetSkin().itemHeight;
    const int row = itemHeight > 0 ? (y - GetY() - m_offset) / itemHeight : kNoRow;
    return IsRow(row) ? row : kNoRow;
}

int CBmpListView::GetFirstVisible() const {
    return std::max(0, RowAt(GetY() + 1));
}

int CBmpListView::GetLastVisible() const {
    const int row = RowAt(GetRect().bottom - 2);
    return row != kNoRow ? row : std::max(0, m_count - 1);
}

void CBmpListView::Draw(HDC dc, const RECT& paintRect) {
    if (Meets(paintRect))
        m_scroll.DrawFrame(dc, Intersection(GetRect(), paintRect), [&](const RECT& area) { DrawRows(dc, area); });
}

bool CBmpListView::OnKeyDown(UINT key, LPARAM) {
    m_enterDown = key == VK_RETURN;
    if (key != VK_UP && key != VK_DOWN)
        return m_enterDown;
    MoveSelection(key == VK_UP ? -1 : 1);
    return true;
}

bool CBmpListView::OnKeyUp(UINT key, LPARAM) {
    const bool entered = std::exchange(m_enterDown, false) && key == VK_RETURN;
    const bool inView = IsRow(m_selected) && m_selected >= GetFirstVisible() && m_selected <= GetLastVisible();
    if (!entered || !m_selectionShown || !inView)
        return false;
    Host().OnListItemClick(*this, m_selected);
    return true;
}

bool CBmpListView::OnLButtonDown(POINT pen) {
    if (!GetRect().Contains(pen))
        return false;
    if (!IsEnabled())
        return true;

    SetPressed(true);
    m_press = {.y = pen.y, .lastY = pen.y, .row = RowAt(pen.y)};
    if (!m_kinetic) {
        if (m_press.row != kNoRow) {
            m_selected = m_press.row;
            Invalidate();
        }
        return true;
    }

    if (std::abs(m_scroll.GetVelocity()) >= kCoastingSpeed)
        m_press.row = kNoRow;
    AnimationManager::Instance().Remove(m_scroll);
    m_scroll.Press(pen);
    if (m_press.row != kNoRow)
        SetTimer(GetWindow(), TIMERID_LIST_PRESS, kHighlightDelay);
    return true;
}

bool CBmpListView::OnMouseMove(POINT pen) {
    if (!IsPressed())
        return false;
    if (!m_kinetic || pen.y == m_press.lastY)
        return true;

    if (m_press.dragging) {
        m_offset += pen.y - m_press.lastY;
    } else if (std::abs(pen.y - m_press.y) > kDragThreshold) {
        KillTimer(GetWindow(), TIMERID_LIST_PRESS);
        m_offset += pen.y - m_press.y;
        m_press.dragging = true;
        m_press.row = m_selected = kNoRow;
        m_selectionShown = false;
    }
    m_press.lastY = pen.y;
    m_scroll.Drag(pen);
    Invalidate();
    return true;
}

bool CBmpListView::OnLButtonUp(POINT pen) {
    if (!IsPressed())
        return false;
    SetPressed(false);
    if (m_kinetic) {
        KillTimer(GetWindow(), TIMERID_LIST_PRESS);
        m_scroll.Release();
        m_scroll.SetOwner(&Host());
        AnimationManager::Instance().Add(m_scroll);
    }

    if (const int row = RowAt(pen.y); IsClick(row, pen)) {
        Highlight(row);
        Host().OnListItemClick(*this, row);
    }
    return true;
}

bool CBmpListView::OnFlick(const FlickInfo& flick) {
    if (!flick.IsVertical())
        return false;
    m_lastFlick = flick;
    Host().StartTransition(*this, Transition::ListFlick, GetRect());
    return true;
}

bool CBmpListView::OnTimer(UINT id) {
    if (id != TIMERID_LIST_PRESS)
        return false;
    KillTimer(GetWindow(), id);
    if (IsPressed()) {
        DebugLog(u"On Timer %d", m_press.row);
        if (IsRow(m_press.row))
            Highlight(m_press.row);
    }
    return true;
}

RECT CBmpListView::RowRect(int row) const {
    const int itemHeight = GetSkin().itemHeight;
    return RECT::At(GetX(), GetY() + m_offset + row * itemHeight, GetWidth(), itemHeight);
}

void CBmpListView::DrawRows(HDC dc, const RECT& area) const {
    FillSolidRect(dc, area, kWhite);
    for (int row = 0; row < m_count; ++row) {
        const RECT rect = RowRect(row);
        if (rect.top >= area.bottom)
            break;
        if (!Intersection(rect, area).IsEmpty())
            Host().DrawListItem(dc, row, rect, m_selectionShown && row == m_selected);
    }
}

void CBmpListView::Highlight(int row) {
    m_selected = row;
    m_selectionShown = true;
    m_scroll.DiscardFrame();
    Invalidate();
}

void CBmpListView::MoveSelection(int rows) {
    Highlight(m_selected == kNoRow ? GetFirstVisible() : std::max(0, std::min(m_selected + rows, m_count - 1)));
    EnsureVisible();
}

/// The pressed row need not be highlighted yet: the tap may have been quick, or the program too busy for the timer.
bool CBmpListView::IsClick(int row, POINT pen) const {
    if (row == kNoRow || m_press.row == kNoRow)
        return false;
    return row == m_selected || (row == m_press.row && std::abs(pen.y - m_press.y) < kDragThreshold);
}
