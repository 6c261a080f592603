#pragma once

#include "platform/windows/Messages.h"

namespace wire {

/// Has the window paint itself, then the children that need it, and shows the phone the result in one piece.
void DispatchPaint(HWND window);

}  // namespace wire
