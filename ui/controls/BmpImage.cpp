#include "ui/controls/BmpImage.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

namespace {

void DrawFilling(HDC dc, const RECT& target, HBITMAP bitmap) {
    if (target.IsEmpty())
        return;
    const SIZE size = GetBitmapSize(bitmap);
    const float width = float(target.Width()), height = float(target.Height());
    const float scale = std::min(float(size.cx) / width, float(size.cy) / height);
    const SIZE used{int(width * scale), int(height * scale)};
    const POINT corner = Centered(used, RECT::At(0, 0, size.cx, size.cy));
    StretchBlt(dc, target, BitmapDC(bitmap), RECT::At(corner.x, corner.y, used.cx, used.cy));
}

}  // namespace

void CBmpImage::SetSubstitute(HBITMAP bitmap, HBITMAP mask) {
    m_substitute = bitmap;
    m_substituteMask = mask;
}

void CBmpImage::DrawAt(HDC dc, POINT at) const {
    const HBITMAP bitmap = m_substitute ? m_substitute : GetBitmap();
    if (!bitmap)
        return;

    const RECT target = RECT::At(at.x, at.y, GetWidth(), GetHeight());
    const POINT centered = Centered(GetBitmapSize(bitmap), target);
    if (const HBITMAP mask = m_substituteMask ? m_substituteMask : GetMask())
        DrawBitmapMasked(dc, centered, bitmap, mask);
    else if (m_fill)
        DrawFilling(dc, target, bitmap);
    else
        DrawTransparentBitmapClipped(dc, centered, bitmap, target);

    if (const int border = GetSkin().style; border > 0) {
        const PenSelector pen(dc, GetSkin().color, border);
        const BrushSelector brush(dc, BrushSelector::kHollow);
        Rectangle(dc, target);
    }
}

void CBmpImage::Draw(HDC dc, const RECT& paintRect) {
    if (Meets(paintRect))
        DrawAt(dc, {GetX(), GetY()});
}
