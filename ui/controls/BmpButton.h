#pragma once

#include "ui/controls/SkinnedControl.h"

/// An image for each of its states, with an optional caption. It tells its host OnButtonClick.
class CBmpButton : public SkinnedControl<ButtonSkin> {
public:
    CBmpButton() { SetFocusable(true); }

    void Reload(Skin skin) override;

    /// The caller repaints.
    void SetText(std::u16string_view text) { m_text = text; }

    /// Clicks when the pen comes down, not when it is lifted.
    void SetClickOnPress(bool on) { m_clickOnPress = on; }

    /// Also when it is hidden.
    void Invalidate() override { InvalidateArea(GetRect()); }
    void Draw(HDC dc, const RECT& paintRect) override;
    void LoadImages() override;

    bool OnKeyDown(UINT key, LPARAM keyData) override;
    bool OnKeyUp(UINT key, LPARAM keyData) override;
    bool OnLButtonDown(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;

private:
    const SkinImage& ImageForState() const;
    void DrawFace(HDC dc) const;
    void DrawCaption(HDC dc) const;
    void ShowPressed(bool pressed);

    std::u16string m_text;
    bool m_clickOnPress = false;
    int m_pressY = 0;
};
