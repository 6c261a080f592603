#pragma once

#include "ui/drawing/BitmapUtil.h"

inline constexpr COLORREF kWhite = RGB(255, 255, 255);
inline constexpr COLORREF kBlack = RGB(0, 0, 0);

/// What is not drawn of a skin image that has no mask.
inline constexpr COLORREF kTransparentColor = RGB(255, 0, 255);

/// Where something of that size lies in the middle of an area.
constexpr POINT Centered(SIZE size, const RECT& area) {
    return {area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2};
}

void DrawRectangle(HDC dc, const RECT& rect, COLORREF fill, COLORREF outline);

/// With the selected pen.
void DrawLine(HDC dc, POINT from, POINT to);

/// Copies an area to the same place of another context.
void CopyArea(HDC target, const RECT& area, HDC source);

/// Leaves out kTransparentColor. Null draws nothing.
void DrawTransparentBitmap(HDC dc, POINT at, HBITMAP bitmap);
void DrawTransparentBitmapClipped(HDC dc, POINT at, HBITMAP bitmap, const RECT& clip);

// Blends with what the context shows. Weights run from 0 to kFullWeight.

/// The bitmap is 16 bits deep and at least as large as the area.
void BlendBitmap(HDC dc, const RECT& area, HBITMAP bitmap, int weight);
void FillRectAlpha(HDC dc, const RECT& area, COLORREF color, int weight);

/// The lighter the selector, the more of the colour is taken. The work is done at 16 or at 24 bits.
void BlendColorKey(HDC dc, const RECT& area, COLORREF color, COLORREF selector, int bitsPerPixel);

/// The bitmap shows where its mask is white. Both have the same depth.
void DrawBitmapMasked(HDC dc, POINT at, HBITMAP bitmap, HBITMAP mask);
void DrawBitmapMaskedClipped(HDC dc, const RECT& area, HBITMAP bitmap, HBITMAP mask);
