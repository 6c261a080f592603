#pragma once

// Shapes with smooth edges, for the phone's own bars, menus and dialogs.

#include <initializer_list>

#include "platform/graphics/Gdi.h"

/// With a radius of half its side, a square becomes a disc.
void FillRounded(HDC dc, const RECT& rect, int radius, COLORREF color);

/// Whole numbers lie on the corners of pixels.
struct PointF {
    double x, y;
};

/// A line with round ends through the points, which are counted from `origin`.
void StrokeLine(HDC dc, POINT origin, std::initializer_list<PointF> points, double width, COLORREF color);
