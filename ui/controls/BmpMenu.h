#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/controls/SkinnedControl.h"

struct BmpMenuItem {
    int id = 0;
    UINT textId = 0;  ///< in the language resources; with 0 the host is asked
    bool isSeparator = false;
    bool opensSubMenu = false;  ///< by the keys; the pen goes by whether there are sub-items
    bool enabled = true;
    std::vector<BmpMenuItem> subItems;
};

/// A list of commands that opens over a view. It tells its host OnMenuClosed and then, when a row was chosen,
/// OnControlNotify. Items that do not fit are shown in pages, between two arrows. An open sub-menu takes its place.
///
/// This class has the layout, the drawing and the keys; CBmpPopupMenu adds the pen.
class CBmpMenu : public SkinnedControl<MenuSkin> {
public:
    void Reload(Skin skin) override;
    void SetItems(std::vector<BmpMenuItem> items);

    /// Shows the arrows even when all items fit, until the menu is hidden.
    void SetForcedPaging(bool on);

    /// Lays the menu out afresh.
    void Show(bool visible) override;

    /// Unrolls a menu that has just been shown.
    virtual void Open();

    /// Closes the open sub-menu, or else this menu.
    virtual void Back();
    virtual void Close();
    virtual void OpenSubMenu(int row);
    virtual void InvalidateRows(int first, int last);

    void Invalidate() override;
    void Draw(HDC dc, const RECT& paintRect) override;
    bool DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) override;
    void LoadImages() override;
    void ReleaseResources(Release release) override;
    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnFlick(const FlickInfo&) override { return true; }

protected:
    enum class Zone { Rows, UpArrow, DownArrow };

    virtual std::unique_ptr<CBmpMenu> MakeSubMenu() const = 0;

    /// Null unless one is showing.
    CBmpMenu* GetOpenSubMenu() const;

    Zone ZoneAt(int y) const;
    bool CanPage(Zone arrow) const;
    bool IsPaged() const { return m_paged; }

    /// The row under the window's y, if that can be selected.
    std::optional<int> SelectableRowAt(int y) const;

    /// Opens the selected row's sub-menu, if it has sub-items; else chooses it.
    void TapSelectedRow();
    void Page(Zone arrow);
    void DragRows(int pixels);
    void SnapRows();
    void Repaint();

    /// Hides the menu, and then tells the host.
    void Dismiss();

    int m_selected = 0;
    bool m_selectionShown = false;
    Zone m_pressedZone = Zone::Rows;

private:
    bool IsCompact() const { return GetSkin().look == Skin::Look::Compact; }
    int GetCount() const { return int(m_items.size()); }
    int GetItemHeight() const { return std::max(1, GetSkin().itemHeight); }
    const BmpMenuItem* GetSelectedItem() const;
    std::u16string GetItemText(const BmpMenuItem& item);

    void LayOut();
    int MeasureCompactWidth();
    RECT GetRowsArea() const;
    RECT GetArrowZone(Zone arrow) const;
    int GetNearestRow() const;
    void SetFirstRow(int row);
    void ScrollTo(int firstRow, Transition transition);
    void MoveSelection(int step);
    void Choose(const BmpMenuItem& item);

    // BmpMenuDrawing.cpp
    void DrawMenu(HDC dc);
    void DrawFrame(HDC dc) const;
    void DrawArrow(HDC dc, Zone arrow) const;
    void DrawRows(HDC dc, int offset);
    void DrawStandardRow(HDC dc, int row, const RECT& rect);
    void DrawCompactRow(HDC dc, int row, const RECT& rect);
    void DrawRowText(HDC dc, int row, const RECT& rect, COLORREF normal, COLORREF selected);
    bool IsHighlighted(int row) const { return m_selectionShown && row == m_selected; }

    // BmpMenuTransitions.cpp
    bool DrawOpening(HDC dc, int frame);
    bool DrawClosing(HDC dc, int frame);
    bool DrawScrolling(HDC dc, int frame, int frames);
    void TakeSnapshot(HDC dc);
    void DrawSnapshot(HDC dc, int height) const;

    std::vector<BmpMenuItem> m_items;
    CBmpMenu* m_parent = nullptr;
    std::unique_ptr<CBmpMenu> m_subMenu;

    bool m_forcedPaging = false;
    bool m_paged = false;
    int m_visibleRows = 0;
    int m_arrowHeight = 0;  ///< 0 unless it is paged
    int m_firstRow = 0;
    int m_offset = 0;  ///< the pixels by which the rows are scrolled
    int m_offsetBeforeScroll = 0;

    UniqueBitmap m_rowsBitmap;
    UniqueBitmap m_snapshot;
    UniqueBitmap m_backdrop;
};
