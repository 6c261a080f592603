#pragma once

#include "ui/controls/SkinnedControl.h"

/// An outlined and filled rectangle.
class CBmpBox : public ShapeControl<BoxSkin> {
public:
    /// Takes the presses that land on it.
    void SetBlocksPen(bool block) { m_blocksPen = block; }

    void Draw(HDC dc, const RECT& paintRect) override;
    bool OnLButtonDown(POINT pen) override { return m_blocksPen && HitTest(pen); }

private:
    bool m_blocksPen = false;
};
