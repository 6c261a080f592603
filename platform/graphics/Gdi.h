#pragma once

// Device contexts, bitmaps, pens, brushes and shapes. Everything is clipped; a null handle makes a call fail, never
// crash. A context and what is selected into it belong to one thread at a time.

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

using HDC = struct DeviceContext*;
using HBITMAP = struct GdiBitmap*;
using HPEN = struct GdiPen*;
using HBRUSH = struct GdiBrush*;
using HFONT = struct GdiFont*;

// Objects

/// Stock objects ignore deletion. An object that is still selected somewhere goes when it is deselected.
bool DeleteObject(HBITMAP bitmap);
bool DeleteObject(HPEN pen);
bool DeleteObject(HBRUSH brush);
bool DeleteObject(HFONT font);

/// Each answers the object that was selected before.
HBITMAP SelectObject(HDC dc, HBITMAP bitmap);
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);
HFONT SelectObject(HDC dc, HFONT font);

enum PenStyle { PS_SOLID, PS_DASH };
HPEN CreatePen(PenStyle style, int width, COLORREF color);

enum StockBrush { WHITE_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH };
HBRUSH GetStockObject(StockBrush brush);
HBRUSH CreateSolidBrush(COLORREF color);

// Device contexts

/// A context that draws on the bitmap selected into it. The reference may be null.
HDC CreateCompatibleDC(HDC reference);
bool DeleteDC(HDC dc);

enum DeviceCapability { LOGPIXELSY };
int GetDeviceCaps(HDC dc, DeviceCapability capability);

// Bitmaps

/// RGB565, or three bytes blue, green, red. Rows are padded to four bytes, and bmBits is the row that lies first in
/// memory: the top one of a top-down bitmap, else the bottom one.
struct BITMAP {
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmBitsPixel;
    void* bmBits;
    bool topDown;

    /// Row `y` as it is seen, 0 at the top.
    template <typename Pixel = BYTE>
    Pixel* Row(LONG y) const {
        return reinterpret_cast<Pixel*>(static_cast<BYTE*>(bmBits) +
                                        std::ptrdiff_t{topDown ? y : bmHeight - 1 - y} * bmWidthBytes);
    }
};

struct BITMAPINFO {
    LONG biWidth;
    LONG biHeight;    ///< negative for top-down
    WORD biBitCount;  ///< 16 or 24
};

/// Black. Null for a size that is not positive, or beyond reason.
HBITMAP CreateDIBSection(const BITMAPINFO& info, void** bits = nullptr);

/// Top-down RGB565, as the screen is.
HBITMAP CreateCompatibleBitmap(HDC reference, int width, int height);

/// A BMP file as a bottom-up DIB section: 16 bits deep when the file is, else 24.
HBITMAP SHLoadDIBitmap(std::u16string_view path);

std::optional<BITMAP> GetObject(HBITMAP bitmap);

// Copies. Source and target may overlap, and may differ in depth.

bool BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY);
bool StretchBlt(HDC target, const RECT& to, HDC source, const RECT& from);

/// Copies, stretching where the sizes differ, all pixels but those of the key colour.
bool TransparentImage(HDC target, const RECT& to, HBITMAP source, const RECT& from, COLORREF key);
bool TransparentImage(HDC target, const RECT& to, HDC source, const RECT& from, COLORREF key);

// Shapes, outlined with the selected pen and filled with the selected brush

bool FillRect(HDC dc, const RECT& rect, HBRUSH brush);
bool FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
bool Rectangle(HDC dc, const RECT& rect);
bool RoundRect(HDC dc, const RECT& rect, int ellipseWidth, int ellipseHeight);
bool MoveToEx(HDC dc, int x, int y);

/// Up to the end point, but without it.
bool LineTo(HDC dc, int x, int y);

/// From the top colour down to the bottom colour.
bool GradientFill(HDC dc, const RECT& rect, COLORREF top, COLORREF bottom);

// Owners

struct GdiDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
    void operator()(auto object) const { DeleteObject(object); }
};

using UniqueDC = std::unique_ptr<DeviceContext, GdiDeleter>;
using UniqueBitmap = std::unique_ptr<GdiBitmap, GdiDeleter>;
using UniquePen = std::unique_ptr<GdiPen, GdiDeleter>;
using UniqueBrush = std::unique_ptr<GdiBrush, GdiDeleter>;
using UniqueFont = std::unique_ptr<GdiFont, GdiDeleter>;

/// Selects an object for the length of a scope. A null object changes nothing.
template <typename Handle>
class ScopedSelection {
public:
    ScopedSelection(HDC dc, Handle object) : m_dc(dc), m_previous(object ? SelectObject(dc, object) : nullptr) {}
    ScopedSelection(const ScopedSelection&) = delete;
    ~ScopedSelection() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    Handle m_previous;
};
