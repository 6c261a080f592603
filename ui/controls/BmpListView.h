#pragma once

#include "ui/controls/SkinnedControl.h"
#include "ui/scrolling/ScrollAnimation.h"

/// A scrolling list of rows of one height. Its host draws them (DrawListItem), and hears of clicks (OnListItemClick)
/// and of the end of a flight (OnAnimationEnd).
class CBmpListView : public SkinnedControl<ListViewSkin> {
public:
    static constexpr int kNoRow = -1;

    CBmpListView();

    void Reload(Skin skin) override;

    int GetItemCount() const { return m_count; }
    void SetItemCount(int count);

    /// kNoRow after a drag.
    int GetSelectedRow() const { return m_selected; }
    void SetSelectedRow(int row) { m_selected = row; }
    bool IsSelectionShown() const { return m_selectionShown; }
    void ShowSelection(bool show) { m_selectionShown = show; }

    /// 0 at the top, negative further down. It cannot be set during a flight.
    int GetScrollOffset() const { return m_offset; }
    void SetScrollOffset(int offset);
    void ClampScroll() { m_scroll.Clamp(); }
    bool IsScrolling() const { return m_scroll.IsRunning(); }

    /// Off makes it a plain list to tap on, which never scrolls.
    void SetKineticScrolling(bool on) { m_kinetic = on; }

    /// Scrolls the selected row wholly into view.
    void EnsureVisible();

    /// By the window's y; kNoRow where there is none.
    int RowAt(int y) const;

    /// Both are 0 for an empty list.
    int GetFirstVisible() const;
    int GetLastVisible() const;

    /// The flick for which it last asked for Transition::ListFlick.
    const FlickInfo& GetLastFlick() const { return m_lastFlick; }

    void Draw(HDC dc, const RECT& paintRect) override;
    bool HitTest(POINT) const override { return false; }
    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnLButtonDown(POINT pen) override;
    bool OnMouseMove(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;
    bool OnFlick(const FlickInfo& flick) override;
    bool OnTimer(UINT id) override;

private:
    struct Press {
        int y = 0;
        int lastY = 0;
        int row = kNoRow;  ///< the row that may still be clicked
        bool dragging = false;
    };

    bool IsRow(int row) const { return row >= 0 && row < m_count; }
    RECT RowRect(int row) const;
    void DrawRows(HDC dc, const RECT& area) const;
    void Highlight(int row);
    void MoveSelection(int rows);
    bool IsClick(int row, POINT pen) const;

    int m_count = 0;
    int m_offset = 0;
    int m_selected = 0;
    bool m_selectionShown = true;
    bool m_kinetic = true;
    bool m_enterDown = false;
    Press m_press;
    FlickInfo m_lastFlick;
    ScrollAnimation m_scroll;
};
