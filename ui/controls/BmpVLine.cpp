#include "ui/controls/BmpVLine.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

void CBmpVLine::Draw(HDC dc, const RECT& paintRect) {
    const std::optional style = GetSkin().GetPenStyle();
    if (!style || !Meets(paintRect))
        return;
    const RECT& rect = GetRect();
    const PenSelector pen(dc, GetSkin().color, rect.Width(), *style);
    DrawLine(dc, {rect.right, rect.top}, {rect.right, rect.bottom});
}
