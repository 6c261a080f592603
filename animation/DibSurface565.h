#pragma once

#include "animation/Pixels.h"
#include "platform/graphics/Gdi.h"

/// An image that can be drawn on through a device context too.
class CDibSurface565 {
public:
    /// Black. Frees what it held.
    bool Create(SIZE size);
    void Free();

    /// Null when the surface is not made.
    HDC GetDC() const { return m_dc.get(); }
    int GetWidth() const { return m_image.width; }
    int GetHeight() const { return m_image.height; }

    /// Empty when the surface is not made.
    const Image& Pixels() const { return m_image; }
    operator const Image&() const { return m_image; }

private:
    UniqueBitmap m_bitmap;
    UniqueDC m_dc;
    Image m_image;
};
