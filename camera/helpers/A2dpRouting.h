#pragma once

// Keeps a forced shutter sound off a Bluetooth headset. The results are those of the wave mapper.

#include "platform/base/Types.h"

namespace CamGFunc {

/// The number of the first Bluetooth output; 0 when there is none.
UINT FindA2dpDevice();

DWORD SetA2DPPreferredAudio();
DWORD SetA2DPNonPreferredAudio();

}  // namespace CamGFunc
