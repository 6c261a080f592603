#pragma once

// Conversion, scaling, cropping and turning of raw frames. A frame's planes follow each other and its rows have no
// padding. A call whose frames do not fit their buffers is refused.

#include <span>

#include "platform/imaging/codecs/VoTypes.h"

enum class VoRotation { None = 2, Half = 3, Clockwise = 4, Anticlockwise = 5 };

using VoSource = std::span<const BYTE>;
using VoTarget = std::span<BYTE>;

/// `stride` is the target's, in pixels.
VoResult voColorConvert(VoSource source, VoTarget target, VoColorType from, VoColorType to, SIZE size, int stride);

VoResult voScaleFrame(VoSource source, VoTarget target, SIZE sourceSize, SIZE targetSize, VoColorType type);
VoResult voScaleCroppedFrame(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE targetSize,
                             VoColorType type);

// The calls that turn a frame first scale it to `scaled`, so after a quarter turn the target is `scaled.cy` wide.

VoResult voRotateFrame(VoSource source, VoTarget target, SIZE sourceSize, SIZE scaled, VoColorType type,
                       VoRotation rotation);
VoResult voRotateCroppedFrame(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                              VoColorType type, VoRotation rotation);

/// The target is wider and higher than the turned picture by `margin`, which is left as it is.
VoResult voYUV420PlanartoRGB16Rotate(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                                     SIZE margin, VoRotation rotation);
VoResult voYUV420PacktoRGB16Rotate(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                                   VoRotation rotation);
VoResult voYUV422PacktoRGB16Rotate(VoColorType type, VoSource source, VoTarget target, SIZE sourceSize,
                                   const RECT& crop, SIZE scaled, VoRotation rotation);
