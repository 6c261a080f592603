#pragma once

#include "platform/windows/Messages.h"

namespace CamGFunc {

/// `alsoHide` holds further SHFS_ flags.
void SetFullScreen(HWND window, DWORD alsoHide = 0);

/// The window, its children and every sibling behind it.
void InvalidateWindowTree(HWND window);

/// Has everything drawn again that the camera's picture may have covered.
void RepaintCoveredWindows();

}  // namespace CamGFunc
