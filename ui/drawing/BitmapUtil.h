#pragma once

// Pixel arithmetic on 16-bit (RGB565) and 24-bit bitmaps. Positions count from the top left corner of a picture,
// whichever way its rows lie in memory.
//
// The 16-bit routines take a colour up to 0xFFFF as an RGB565 pixel, and a larger one as a COLORREF.
//
// Each region routine writes to `out`. That is made when it is null; else it must have the routine's depth and the
// region's size, and may be one of the inputs. The result is S_OK, or with no pixel written: E_FAIL for a null input,
// E_NOTIMPL for a wrong depth, E_INVALIDARG for a region outside an input, a wrong output size or bad keys, and
// E_OUTOFMEMORY when the output cannot be made.

#include "platform/graphics/Gdi.h"

enum class RowOrder { BottomUp, TopDown };

/// Null unless the depth is 16 or 24.
UniqueBitmap CreateDibSection(int width, int height, RowOrder order, int bitsPerPixel, void** pixels = nullptr);

/// 0 by 0 for null.
SIZE GetBitmapSize(HBITMAP bitmap);

/// The weight at which a blend takes nothing of its second input.
inline constexpr int kFullWeight = 32;

/// (p * weight + q * (32 - weight)) / 32 in each channel.
constexpr WORD BlendRgb565(WORD p, WORD q, int weight) {
    // With green moved to the upper half, each channel has room for its product.
    constexpr DWORD kChannels = 0x07E0F81F;
    const DWORD spreadP = p * 0x10001u & kChannels, spreadQ = q * 0x10001u & kChannels;
    const DWORD sum = (spreadP * weight + spreadQ * (kFullWeight - weight)) >> 5 & kChannels;
    return WORD(sum | sum >> 16);
}

/// The colours of a mask or selector at which only the first, and only the second input is taken. They must differ,
/// and each of their channels must be at 0 or at its maximum.
struct KeyColors {
    COLORREF first = RGB(255, 255, 255);
    COLORREF second = RGB(0, 0, 0);
};

/// `first`, from its origin and at that weight, over the region of `second`.
HRESULT BlendDib565(HBITMAP first, int weight, HBITMAP second, const RECT& region, UniqueBitmap& out, RowOrder order);

/// A colour at that weight over the region.
HRESULT TintDib565(COLORREF color, int weight, HBITMAP source, const RECT& region, UniqueBitmap& out);

/// A colour over the region, weighted by where the selector lies between the keys.
HRESULT TintMask565(COLORREF color, COLORREF selector, KeyColors keys, HBITMAP source, const RECT& region,
                    UniqueBitmap& out);
HRESULT ColorKeyCopy24(COLORREF color, COLORREF selector, KeyColors keys, HBITMAP source, const RECT& region,
                       UniqueBitmap& out);

/// A picture to be laid over a background.
struct Overlay {
    /// What both the bitmap and its mask cover.
    SIZE GetSize() const;

    HBITMAP bitmap;
    HBITMAP mask = nullptr;
    KeyColors keys;
    BYTE alpha = 255;
};

HRESULT AlphaComposite16(const Overlay& overlay, HBITMAP background, POINT at, UniqueBitmap& out, RowOrder order);
HRESULT AlphaComposite24(const Overlay& overlay, HBITMAP background, POINT at, UniqueBitmap& out, RowOrder order);
