/*
 * Selects a pen or brush that the selector itself owns, and can swap it within the scope.
 */
#include "ui/drawing/Selectors.h"

PenSelector::PenSelector(HDC dc, COLORREF color, int width, PenStyle style) : m_dc(dc) {
    Reset(color, width, style);
}

void PenSelector::Reset(COLORREF color, int width, PenStyle style) {
    // The old pen must be deselected before it is deleted, so this order matters.
    m_selection.reset();
    m_pen.reset(CreatePen(style, width, color));
    m_selection.emplace(m_dc, m_pen.get());
}

BrushSelector::BrushSelector(HDC dc, COLORREF color) : m_dc(dc) {
    Reset(color);
}

void BrushSelector::Reset(COLORREF color) {
    m_selection.reset();
    m_brush.reset(color == kHollow ? GetStockObject(NULL_BRUSH) : CreateSolidBrush(color));
    m_selection.emplace(m_dc, m_brush.get());
}
