#include "ui/controls/BmpMenu.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

namespace {

constexpr COLORREF kArrowButton = RGB(0x37, 0x37, 0x37);
constexpr COLORREF kPressedArrowButton = RGB(0x16, 0x16, 0x16);
constexpr int kArrowButtonCorner = 20;

void DrawCentered(HDC dc, const SkinImage& image, const RECT& area) {
    const HBITMAP bitmap = image.bitmap.Get();
    DrawBitmapMasked(dc, Centered(GetBitmapSize(bitmap), area), bitmap, image.mask.Get());
}

}  // namespace

void CBmpMenu::Draw(HDC dc, const RECT& paintRect) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        subMenu->Draw(dc, paintRect);
    else if (Meets(paintRect))
        DrawMenu(dc);
}

void CBmpMenu::DrawMenu(HDC dc) {
    DrawFrame(dc);
    DrawArrow(dc, Zone::UpArrow);
    DrawArrow(dc, Zone::DownArrow);
    DrawRows(dc, m_offset);
}

void CBmpMenu::DrawFrame(HDC dc) const {
    const Skin& skin = GetSkin();
    if (m_paged && !IsCompact()) {
        // The inner corners of these two buttons vanish under the rows.
        const PenSelector pen(dc, skin.borderColor);
        for (const Zone arrow : {Zone::UpArrow, Zone::DownArrow}) {
            const bool pressed = IsPressed() && m_pressedZone == arrow && CanPage(arrow);
            const int top = arrow == Zone::UpArrow ? GetY() : GetRect().bottom - GetItemHeight();
            const BrushSelector brush(dc, pressed ? kPressedArrowButton : kArrowButton);
            RoundRect(dc, RECT::At(GetX(), top, GetWidth(), GetItemHeight()), kArrowButtonCorner, kArrowButtonCorner);
        }
    }
    DrawRectangle(dc, IsCompact() ? GetRect() : GetRowsArea(), skin.background, skin.borderColor);
}

void CBmpMenu::DrawArrow(HDC dc, Zone arrow) const {
    if (m_paged && CanPage(arrow))
        DrawCentered(dc, arrow == Zone::UpArrow ? GetSkin().upArrow : GetSkin().downArrow, GetArrowZone(arrow));
}

/// Through a bitmap of their own, which cuts off the rows that are only partly in view.
void CBmpMenu::DrawRows(HDC dc, int offset) {
    RECT window = GetRowsArea().Inset(1, 0);
    ++window.top;
    if (IsCompact() && !m_paged)
        --window.bottom;
    const SIZE size{window.Width(), window.Height()};
    if (GetBitmapSize(m_rowsBitmap.get()) != size)
        m_rowsBitmap = CreateDibSection(size.cx, size.cy, RowOrder::TopDown, 16);
    if (!m_rowsBitmap)
        return;

    const BitmapDC rows(m_rowsBitmap.get());
    const RECT all = RECT::At(0, 0, size.cx, size.cy);
    if (IsCompact() && GetSkin().background == BrushSelector::kHollow)
        BitBlt(rows, 0, 0, size.cx, size.cy, dc, window.left, window.top);
    else
        FillSolidRect(rows, all, IsCompact() ? GetSkin().background : kWhite);

    for (int row = 0; row < GetCount(); ++row) {
        const RECT rect = RECT::At(0, row * GetItemHeight() - offset, size.cx, GetItemHeight());
        if (!Intersection(rect, all).IsEmpty())
            IsCompact() ? DrawCompactRow(rows, row, rect.Moved(0, -1).Inset(-1, 0)) : DrawStandardRow(rows, row, rect);
    }
    BitBlt(dc, window.left, window.top, size.cx, size.cy, rows, 0, 0);
}

void CBmpMenu::DrawStandardRow(HDC dc, int row, const RECT& rect) {
    const Skin& skin = GetSkin();
    if (IsHighlighted(row))
        GradientFill(dc, rect, skin.highlight, skin.highlightBottom);

    const PenSelector pen(dc, skin.borderColor, 1, PS_DASH);
    const BkModeSaver gaps(dc, TRANSPARENT);
    if (row == 0)
        DrawLine(dc, {rect.left, rect.top - 1}, {rect.right, rect.top - 1});
    DrawLine(dc, {rect.left, rect.bottom - 1}, {rect.right, rect.bottom - 1});

    RECT text = rect.Inset(skin.leftInset, 0);
    if (!m_items[row].subItems.empty()) {
        const int arrowWidth = GetBitmapSize(skin.subMenuArrow.bitmap.Get()).cx;
        const int arrowRight = rect.right - skin.rightInset;
        DrawCentered(dc, skin.subMenuArrow, {arrowRight - arrowWidth, rect.top, arrowRight, rect.bottom});
        text.right -= arrowWidth;
    }
    DrawRowText(dc, row, text, SkinDefaults::Instance().color, SkinDefaults::Instance().selectedColor);
}

void CBmpMenu::DrawCompactRow(HDC dc, int row, const RECT& rect) {
    const Skin& skin = GetSkin();
    if (IsHighlighted(row))
        BlendColorKey(dc, rect, skin.highlight, skin.highlightMask, 16);

    const RECT text{rect.left + skin.leftInset, rect.top, rect.right - skin.rightInset, rect.bottom};
    DrawRowText(dc, row, text, skin.color, skin.selectedColor);
    if (!m_items[row].subItems.empty())
        DrawCentered(dc, skin.subMenuArrow, {text.right, rect.top, rect.right, rect.bottom});
}

void CBmpMenu::DrawRowText(HDC dc, int row, const RECT& rect, COLORREF normal, COLORREF selected) {
    const BmpMenuItem& item = m_items[row];
    const COLORREF color = !item.enabled        ? SkinDefaults::Instance().disabledColor
                           : IsHighlighted(row) ? selected
                                                : normal;
    const TextSelector style(dc, GetFont(), color);
    DrawTextW(dc, GetItemText(item), rect, DT_END_ELLIPSIS | DT_VCENTER);
}
