#pragma once

#include "ui/controls/ControlContainer.h"

/// A control that is the host of other controls, and hands its input on to them.
class CBmpPanel : public CBmpBase, public ControlContainer {
public:
    /// Takes the children from the builder.
    virtual void BuildControl(const BmpBuilder& builder) = 0;

    void Show(bool visible) override;
    bool HitTest(POINT point) const override { return GetControls().HitTest(point); }
    bool OnKeyDown(UINT key, LPARAM keyData) override { return GetControls().OnKeyDown(key, keyData); }
    bool OnKeyUp(UINT key, LPARAM keyData) override { return GetControls().OnKeyUp(key, keyData); }
    bool OnLButtonDown(POINT pen) override { return GetControls().OnLButtonDown(pen); }
    bool OnMouseMove(POINT pen) override { return GetControls().OnMouseMove(pen); }
    bool OnLButtonUp(POINT pen) override { return GetControls().OnLButtonUp(pen); }
    bool OnTimer(UINT id) override { return GetControls().OnTimer(id); }

protected:
    void DrawChildren(HDC dc, const RECT& paintRect) const { GetControls().Draw(dc, paintRect); }
};
