/*
 * Holds a 240 by 268 bitmap of 16 bits per pixel with a device context on it, and reads pixels
 * straight from its memory, so that a test can check what drawing calls left there.
 */
#pragma once

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

/// Something like the back buffer to draw on, white at first.
class Canvas {
public:
    static constexpr RECT kAll{0, 0, 240, 268};

    Canvas() { FillSolidRect(m_dc, kAll, kWhite); }

    operator HDC() const { return m_dc; }
    COLORREF At(int x, int y) const { return FromRgb565(GetObject(m_bitmap.get())->Row<WORD>(y)[x]); }

    int Count(COLORREF color, const RECT& area = kAll) const {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                count += ToRgb565(At(x, y)) == ToRgb565(color);
        }
        return count;
    }

    // One run of words covers the whole picture, because the rows lie top-down and 240 words make
    // 480 bytes, a multiple of four that needs no padding.
    bool operator==(const Canvas& other) const {
        const WORD* pixels = GetObject(m_bitmap.get())->Row<WORD>(0);
        return std::equal(pixels, pixels + kAll.right * kAll.bottom, GetObject(other.m_bitmap.get())->Row<WORD>(0));
    }

private:
    // Must stay declared before m_dc, which is built from it and destroyed before it.
    UniqueBitmap m_bitmap = CreateDibSection(kAll.right, kAll.bottom, RowOrder::TopDown, 16);
    BitmapDC m_dc{m_bitmap.get()};
};
