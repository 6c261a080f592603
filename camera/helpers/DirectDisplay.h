#pragma once

#include "platform/windows/Display.h"
#include "platform/windows/Messages.h"

namespace CamGFunc {

enum class DisplayAccess { None, RawFrameBuffer, DeviceInfo, Gapi };

/// Finds the display's memory by the first way that works, and says which that was.
DisplayAccess IAGapiOpen(HWND window, RawFrameBufferInfo& display);
void IAGapiClose(DisplayAccess access);

}  // namespace CamGFunc
