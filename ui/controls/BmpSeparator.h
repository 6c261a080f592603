#pragma once

#include "ui/controls/SkinnedControl.h"

/// A horizontal line, one pixel high, along the top of its rectangle.
class CBmpSeparator : public ShapeControl<PictureSkin> {
public:
    void DrawAt(HDC dc, POINT at, int width) const;

    void Draw(HDC dc, const RECT& paintRect) override;
    void LoadImages() override { GetSkin().image.Load(); }

private:
    void DrawTiles(HDC dc, POINT at, int width) const;
};
