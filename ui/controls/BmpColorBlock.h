#pragma once

#include "ui/controls/SkinnedControl.h"

/// An opaque or translucent fill, which can also keep all input from the controls under it.
class CBmpColorBlock : public ShapeControl<ColorBlockSkin> {
public:
    void SetBlocksPen(bool block) { m_blocksPen = block; }
    void SetBlocksKeys(bool block) { m_blocksKeys = block; }

    void Draw(HDC dc, const RECT& paintRect) override;
    bool OnKeyDown(UINT, LPARAM) override { return m_blocksKeys; }
    bool OnKeyUp(UINT, LPARAM) override { return m_blocksKeys; }
    bool OnLButtonDown(POINT) override { return m_blocksPen; }
    bool OnLButtonUp(POINT) override { return m_blocksPen; }

private:
    bool m_blocksPen = false;
    bool m_blocksKeys = false;
};
