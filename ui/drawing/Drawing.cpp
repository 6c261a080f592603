/*
 * Draws shapes, skin images and blends on a device context. The blends go through ReworkArea,
 * which copies the shown pixels into a DIB section, has a routine of BitmapUtil change them in
 * place, and copies them back. If the bitmap cannot be made or the routine fails, the context
 * keeps what it showed.
 */
#include "ui/drawing/Drawing.h"

#include "ui/drawing/Selectors.h"

namespace {

/// Takes what the context shows in `area` into the corner of a bitmap of `size`, lets `rework` change that bitmap in
/// place, and copies the corner back.
void ReworkArea(HDC dc, const RECT& area, SIZE size, int depth, const auto& rework) {
    UniqueBitmap pixels = CreateDibSection(size.cx, size.cy, RowOrder::BottomUp, depth);
    if (!pixels || area.IsEmpty())
        return;
    // Declared after the bitmap, so the context goes first when the scope ends.
    const BitmapDC memory(pixels.get());
    BitBlt(memory, 0, 0, area.Width(), area.Height(), dc, area.left, area.top);
    // The routine gets a bitmap that exists already, so it writes there instead of making another.
    // Pixels outside the area's corner are worked on but not copied back.
    if (SUCCEEDED(rework(pixels, RECT::At(0, 0, size.cx, size.cy))))
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), memory, 0, 0);
}

void ReworkArea(HDC dc, const RECT& area, int depth, const auto& rework) {
    ReworkArea(dc, area, {area.Width(), area.Height()}, depth, rework);
}

}  // namespace

void DrawRectangle(HDC dc, const RECT& rect, COLORREF fill, COLORREF outline) {
    // Rectangle outlines and fills in one call with whatever pen and brush are selected.
    const PenSelector pen(dc, outline);
    const BrushSelector brush(dc, fill);
    Rectangle(dc, rect);
}

void DrawLine(HDC dc, POINT from, POINT to) {
    MoveToEx(dc, from.x, from.y);
    LineTo(dc, to.x, to.y);
}

void CopyArea(HDC target, const RECT& area, HDC source) {
    BitBlt(target, area.left, area.top, area.Width(), area.Height(), source, area.left, area.top);
}

void DrawTransparentBitmap(HDC dc, POINT at, HBITMAP bitmap) {
    const SIZE size = GetBitmapSize(bitmap);
    DrawTransparentBitmapClipped(dc, at, bitmap, RECT::At(at.x, at.y, size.cx, size.cy));
}

void DrawTransparentBitmapClipped(HDC dc, POINT at, HBITMAP bitmap, const RECT& clip) {
    const SIZE size = GetBitmapSize(bitmap);
    const RECT shown = Intersection(RECT::At(at.x, at.y, size.cx, size.cy), clip);
    // Moving by -at turns target coordinates into bitmap coordinates: with the image at x 10 and a
    // clip from x 14, reading starts at column 4.
    if (!shown.IsEmpty())
        TransparentImage(dc, shown, bitmap, shown.Moved(-at.x, -at.y), kTransparentColor);
}

void BlendBitmap(HDC dc, const RECT& area, HBITMAP bitmap, int weight) {
    ReworkArea(dc, area, 16, [&](UniqueBitmap& pixels, const RECT& all) {
        // The captured pixels are both second input and output. A bitmap smaller than the area
        // fails the check, and nothing is drawn.
        return BlendDib565(bitmap, weight, pixels.get(), all, pixels, RowOrder::BottomUp);
    });
}

// The 16-bit routines would take a COLORREF without blue for a pixel, so they are given pixels.

void FillRectAlpha(HDC dc, const RECT& area, COLORREF color, int weight) {
    ReworkArea(dc, area, 16, [&](UniqueBitmap& pixels, const RECT& all) {
        // Unconverted, RGB(255, 0, 0) is 0x0000FF and would be taken for a mostly blue pixel.
        return TintDib565(ToRgb565(color), weight, pixels.get(), all, pixels);
    });
}

void BlendColorKey(HDC dc, const RECT& area, COLORREF color, COLORREF selector, int bitsPerPixel) {
    ReworkArea(dc, area, bitsPerPixel, [&](UniqueBitmap& pixels, const RECT& all) {
        // The empty braces mean white and black keys. A depth other than 16 or 24 never gets here,
        // as ReworkArea has no bitmap for it.
        return bitsPerPixel == 16 ? TintMask565(ToRgb565(color), ToRgb565(selector), {}, pixels.get(), all, pixels)
                                  : ColorKeyCopy24(color, selector, {}, pixels.get(), all, pixels);
    });
}

void DrawBitmapMasked(HDC dc, POINT at, HBITMAP bitmap, HBITMAP mask) {
    const SIZE size = GetBitmapSize(bitmap);
    DrawBitmapMaskedClipped(dc, RECT::At(at.x, at.y, size.cx, size.cy), bitmap, mask);
}

void DrawBitmapMaskedClipped(HDC dc, const RECT& area, HBITMAP bitmap, HBITMAP mask) {
    const std::optional info = GetObject(bitmap);
    if (!info)
        return;
    const Overlay overlay{bitmap, mask};
    const SIZE size = overlay.GetSize();
    // The overlay starts at the area's corner and is cut off, not scaled, where the area is
    // smaller.
    const RECT covered = Intersection(area, RECT::At(area.left, area.top, size.cx, size.cy));
    const auto composite = info->bmBitsPixel == 16 ? AlphaComposite16 : AlphaComposite24;
    // The composite demands an output of the overlay's full size, so the bitmap is not cut to the
    // covered part. For a 100 by 40 overlay in an area 60 wide, all 100 columns are blended and 60
    // copied back.
    ReworkArea(dc, covered, size, info->bmBitsPixel, [&](UniqueBitmap& pixels, const RECT&) {
        return composite(overlay, pixels.get(), {}, pixels, RowOrder::BottomUp);
    });
}
