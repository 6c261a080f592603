#pragma once

// Drawing on pixels that the caller owns. This is how windows and the phone's screen get their device contexts.

#include <functional>

#include "platform/graphics/Gdi.h"

struct SurfaceTarget {
    BITMAP pixels;
    POINT origin;  ///< where the context's 0,0 lies in the pixels
    RECT clip;     ///< in the pixels' coordinates

    /// Called after each drawing operation with the part of the pixels that it may have changed. May be empty.
    std::function<void(const RECT&)> onDrawn;

    /// Keeps the pixels alive for as long as the context.
    std::shared_ptr<void> owner;
};

/// Freed with DeleteDC.
HDC CreateSurfaceDC(SurfaceTarget target);
