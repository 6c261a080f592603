#pragma once

#include "ui/controls/SkinnedControl.h"

class CBmpProgressBar : public SkinnedControl<ProgressBarSkin> {
public:
    /// The caller repaints.
    void SetPosition(float position) { m_position = position; }
    void SetRange(float range) { m_range = range; }

    void Draw(HDC dc, const RECT& paintRect) override;
    bool HitTest(POINT) const override { return false; }

private:
    float m_position = 0;
    float m_range = 1;
};
