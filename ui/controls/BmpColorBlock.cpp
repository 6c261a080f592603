#include "ui/controls/BmpColorBlock.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

void CBmpColorBlock::Draw(HDC dc, const RECT& paintRect) {
    constexpr int kOpaque = 255;
    const Skin& skin = GetSkin();
    const RECT area = Intersection(GetRect(), paintRect);
    if (area.IsEmpty() || skin.alpha <= 0)
        return;

    if (skin.alpha < kOpaque)
        FillRectAlpha(dc, area, skin.color, skin.alpha * kFullWeight / kOpaque);
    else if (skin.color != BrushSelector::kHollow)
        FillSolidRect(dc, area, skin.color);
}
