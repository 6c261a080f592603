#pragma once

#include "ui/controls/SkinnedControl.h"

/// A solid or dashed line, as thick as its rectangle is wide, along that rectangle's right edge.
class CBmpVLine : public ShapeControl<PictureSkin> {
public:
    void Draw(HDC dc, const RECT& paintRect) override;
};
