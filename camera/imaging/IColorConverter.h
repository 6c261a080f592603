#pragma once

#include <span>

#include "camera/imaging/FrameFormat.h"

/// Work on raw frames. Each operation answers false, after a log line, when it has done nothing.
class IColorConverter {
public:
    using Source = std::span<const BYTE>;
    using Target = std::span<BYTE>;

    virtual ~IColorConverter() = default;

    virtual bool fnScaleFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize, FrameFormat format) = 0;

    /// `stride` is the target's, in pixels; 0 for the width.
    virtual bool fnConvertFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size,
                                int stride) = 0;

    /// Only to FrameFormat::Rgb565. `targetSize` is that after a quarter turn. The target of a planar frame is larger
    /// than that by `extra`.
    virtual bool fnConvertRotateFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size,
                                      SIZE targetSize, FrameRotation rotation, SIZE extra) = 0;

    virtual bool fnRotateRGB16(Source source, Target target, SIZE size, FrameRotation rotation) = 0;
    virtual bool fnRGB565toYUV420(Source source, Target target, SIZE size) = 0;

    /// Cuts out a piece of the target's size.
    virtual bool fnScaleRGB565CroppedFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize,
                                           POINT cropOrigin) = 0;

    virtual bool fnScaleCroppedFrame(Source source, Target target, SIZE sourceSize, const RECT& crop, SIZE targetSize,
                                     FrameFormat format) = 0;
    virtual bool fnRotateFrame(Source source, Target target, FrameFormat format, SIZE size, FrameRotation rotation) = 0;
};
