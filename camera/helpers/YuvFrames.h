#pragma once

// Work on YUV 4:2:0 frames of even width and height. Each call answers false, and does nothing, when a frame does not
// fit its buffer.

#include <span>

#include "platform/graphics/Geometry.h"

namespace CamGFunc {

/// Clockwise; width and height change places.
bool RotateYuv420Planar90(std::span<const BYTE> source, std::span<BYTE> target, SIZE size);
bool RotateYuv420Planar180(std::span<const BYTE> source, std::span<BYTE> target, SIZE size);

/// From a frame whose chroma lies in pairs, the second plane's byte first, to a planar one; and back.
bool SplitChromaPlanes(std::span<const BYTE> source, std::span<BYTE> target, SIZE size);
bool JoinChromaPlanes(std::span<const BYTE> source, std::span<BYTE> target, SIZE size);

}  // namespace CamGFunc
