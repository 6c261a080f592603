/*
 * Draws the box with its skin's pen and brush, rounding the corners with a 5-pixel ellipse if the
 * skin asks for it.
 */
#include "ui/controls/BmpBox.h"

#include "ui/drawing/Selectors.h"

void CBmpBox::Draw(HDC dc, const RECT& paintRect) {
    constexpr int kCornerEllipse = 5;
    if (!Meets(paintRect))
        return;
    const PenSelector pen(dc, GetSkin().outline);
    const BrushSelector brush(dc, GetSkin().fill);
    if (GetSkin().shape == Skin::Shape::Rounded)
        RoundRect(dc, GetRect(), kCornerEllipse, kCornerEllipse);
    else
        Rectangle(dc, GetRect());
}
