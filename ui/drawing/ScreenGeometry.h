#pragma once

#include "platform/graphics/Geometry.h"

/// The size of the screen that the skin was loaded for.
void SetScreenSize(int width, int height);
SIZE GetScreenSize();

/// The degrees by which the toolkit turns its drawing. The display turns the whole screen, so none are needed.
constexpr int GetScreenRotation() {
    return 0;
}

/// From the skin's coordinates to the window's.
constexpr RECT RotateRect(const RECT& rect) {
    static_assert(GetScreenRotation() == 0);
    return rect;
}

/// How the display is turned: 0, 90, 180 or 270.
int QueryDisplayOrientation();
