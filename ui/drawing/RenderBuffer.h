#pragma once

#include <optional>

#include "ui/drawing/Selectors.h"

/// An off-screen surface in the screen's format.
class RenderBuffer {
public:
    /// Frees what it held. After a failure it holds nothing.
    bool Create(HDC reference, int width, int height);
    void Free();

    /// Null while it holds nothing.
    HDC GetMemoryDC() const { return m_dc ? HDC(*m_dc) : nullptr; }

private:
    UniqueBitmap m_bitmap;
    std::optional<BitmapDC> m_dc;
};
