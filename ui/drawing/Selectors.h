#pragma once

// Each of these changes a device context for the length of a scope.

#include <optional>

#include "platform/graphics/Fonts.h"

class PenSelector {
public:
    PenSelector(HDC dc, COLORREF color, int width = 1, PenStyle style = PS_SOLID);
    void Reset(COLORREF color, int width = 1, PenStyle style = PS_SOLID);

private:
    HDC m_dc;
    UniquePen m_pen;
    std::optional<ScopedSelection<HPEN>> m_selection;
};

class BrushSelector {
public:
    /// The "colour" of the brush that fills nothing.
    static constexpr COLORREF kHollow = 5;

    BrushSelector(HDC dc, COLORREF color);
    void Reset(COLORREF color);

private:
    HDC m_dc;
    UniqueBrush m_brush;
    std::optional<ScopedSelection<HBRUSH>> m_selection;
};

class BkModeSaver {
public:
    BkModeSaver(HDC dc, BackgroundMode mode) : m_dc(dc), m_previous(SetBkMode(dc, mode)) {}
    BkModeSaver(const BkModeSaver&) = delete;
    ~BkModeSaver() { SetBkMode(m_dc, m_previous); }

private:
    HDC m_dc;
    BackgroundMode m_previous;
};

/// A font and a colour, on a transparent background.
class TextSelector {
public:
    TextSelector(HDC dc, HFONT font, COLORREF color)
        : m_dc(dc), m_font(dc, font), m_mode(dc, TRANSPARENT), m_previous(SetTextColor(dc, color)) {}
    ~TextSelector() { SetTextColor(m_dc, m_previous); }

private:
    HDC m_dc;
    ScopedSelection<HFONT> m_font;
    BkModeSaver m_mode;
    COLORREF m_previous;
};

/// A memory context that draws on a bitmap.
class BitmapDC {
public:
    explicit BitmapDC(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)), m_selection(m_dc.get(), bitmap) {}

    operator HDC() const { return m_dc.get(); }

private:
    UniqueDC m_dc;
    ScopedSelection<HBITMAP> m_selection;
};
