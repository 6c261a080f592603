/*
 * Gives the graphics tests a small bitmap to draw on and turns it to and from text. Paint fills
 * single pixels through the context, Picture and Ink read the bitmap's memory through ColorAt, and
 * one table of letters and colours serves both directions.
 */
#pragma once

#include <string>

#include "platform/graphics/Gdi.h"

inline constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0),
                          kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kMagenta = RGB(255, 0, 255);

// x * 24 / 8 gives three bytes a pixel, stored blue first; 16-bit pixels are expanded from RGB565
// instead.
inline COLORREF ColorAt(const BITMAP& bitmap, LONG x, LONG y) {
    const BYTE* bytes = bitmap.Row(y) + x * bitmap.bmBitsPixel / 8;
    return bitmap.bmBitsPixel == 16 ? FromRgb565(bitmap.Row<WORD>(y)[x]) : RGB(bytes[2], bytes[1], bytes[0]);
}

/// A white bitmap with its context. Small pictures are written as rows of letters, with "/" between the rows.
class Canvas {
public:
    explicit Canvas(const BITMAPINFO& info) : m_bitmap(CreateDIBSection(info)), m_pixels(*GetObject(m_bitmap.get())) {
        SelectObject(*this, m_bitmap.get());
        FillRect(*this, {0, 0, m_pixels.bmWidth, m_pixels.bmHeight}, GetStockObject(WHITE_BRUSH));
    }

    Canvas(LONG width, LONG height) : Canvas(BITMAPINFO{width, -height, 24}) {}

    operator HDC() const { return m_dc.get(); }
    HBITMAP Bitmap() const { return m_bitmap.get(); }
    COLORREF At(LONG x, LONG y) const { return ColorAt(m_pixels, x, y); }

    // Takes just the six letters that have a colour: "?" and unknown letters have no entry in
    // kColors.
    void Paint(std::string_view picture) {
        for (POINT at{}; const char letter : picture) {
            if (letter != '/')
                FillSolidRect(*this, RECT::At(at.x, at.y, 1, 1), kColors[kLetters.find(letter)]);
            at = letter == '/' ? POINT{0, at.y + 1} : POINT{at.x + 1, at.y};
        }
    }

    std::string Picture() const {
        std::string picture;
        for (LONG y = 0; y < m_pixels.bmHeight; ++y) {
            picture += y > 0 ? "/" : "";
            for (LONG x = 0; x < m_pixels.bmWidth; ++x)
                picture += kLetters[std::ranges::find(kColors, At(x, y)) - kColors];
        }
        return picture;
    }

    /// The smallest rectangle around all that is not white.
    RECT Ink() const {
        RECT ink{};
        for (LONG y = 0; y < m_pixels.bmHeight; ++y) {
            for (LONG x = 0; x < m_pixels.bmWidth; ++x)
                ink = At(x, y) == kWhite ? ink : Union(ink, RECT::At(x, y, 1, 1));
        }
        return ink;
    }

private:
    // Letters and colours match by position; a colour that is not found gives index 6, the "?".
    static constexpr std::string_view kLetters = ".#rgbm?";
    static constexpr COLORREF kColors[] = {kWhite, kBlack, kRed, kGreen, kBlue, kMagenta};

    // The order matters: m_pixels is read from m_bitmap, and m_dc, declared last, is destroyed
    // before the bitmap it has selected.
    UniqueBitmap m_bitmap;
    BITMAP m_pixels;
    UniqueDC m_dc{CreateCompatibleDC(nullptr)};
};
