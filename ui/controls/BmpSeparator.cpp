#include "ui/controls/BmpSeparator.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

void CBmpSeparator::DrawAt(HDC dc, POINT at, int width) const {
    if (const std::optional style = GetSkin().GetPenStyle()) {
        const PenSelector pen(dc, GetSkin().color, 1, *style);
        DrawLine(dc, at, {at.x + width, at.y});
    } else if (GetSkin().style == Skin::kTiled) {
        DrawTiles(dc, at, width);
    }
}

void CBmpSeparator::Draw(HDC dc, const RECT& paintRect) {
    if (Meets(paintRect))
        DrawAt(dc, {GetX(), GetY()}, GetWidth());
}

void CBmpSeparator::DrawTiles(HDC dc, POINT at, int width) const {
    const Overlay tile{GetSkin().image.bitmap.Get(), GetSkin().image.mask.Get()};
    const int tileWidth = tile.GetSize().cx;
    if (tileWidth < 1)
        return;
    for (int done = 0; done < width; done += tileWidth) {
        const RECT piece = RECT::At(at.x + done, at.y, std::min(tileWidth, width - done), 1);
        if (tile.mask)
            DrawBitmapMaskedClipped(dc, piece, tile.bitmap, tile.mask);
        else
            BitBlt(dc, piece.left, piece.top, piece.Width(), piece.Height(), BitmapDC(tile.bitmap), 0, 0);
    }
}
