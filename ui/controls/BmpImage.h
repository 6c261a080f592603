#pragma once

#include "ui/controls/SkinnedControl.h"

/// A picture, centred in its rectangle.
class CBmpImage : public ShapeControl<PictureSkin> {
public:
    /// The skin's own, whatever the substitute.
    HBITMAP GetBitmap() const { return GetSkin().image.bitmap.Get(); }
    HBITMAP GetMask() const { return GetSkin().image.mask.Get(); }

    /// Shown in place of the skin's bitmap and mask; null brings that one back. The caller keeps them, and repaints.
    void SetSubstitute(HBITMAP bitmap, HBITMAP mask = nullptr);

    /// Scales a picture that has no mask to cover the rectangle, cutting off the excess.
    void SetFill(bool fill) { m_fill = fill; }

    /// Draws it, in its own size, somewhere else.
    void DrawAt(HDC dc, POINT at) const;

    void Draw(HDC dc, const RECT& paintRect) override;
    void LoadImages() override { GetSkin().image.Load(); }

private:
    HBITMAP m_substitute = nullptr;
    HBITMAP m_substituteMask = nullptr;
    bool m_fill = false;
};
