#pragma once

#include <optional>

#include "camera/imaging/IColorConverter.h"
#include "platform/imaging/codecs/VoTypes.h"

/// The converter on the phone's colour-conversion library.
class CVelmoVoColorConv final : public IColorConverter {
public:
    bool fnScaleFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize, FrameFormat format) override;
    bool fnConvertFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size, int stride) override;
    bool fnConvertRotateFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size,
                              SIZE targetSize, FrameRotation rotation, SIZE extra) override;
    bool fnRotateRGB16(Source source, Target target, SIZE size, FrameRotation rotation) override;
    bool fnRGB565toYUV420(Source source, Target target, SIZE size) override;
    bool fnScaleRGB565CroppedFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize,
                                   POINT cropOrigin) override;
    bool fnScaleCroppedFrame(Source source, Target target, SIZE sourceSize, const RECT& crop, SIZE targetSize,
                             FrameFormat format) override;
    bool fnRotateFrame(Source source, Target target, FrameFormat format, SIZE size, FrameRotation rotation) override;

private:
    static std::optional<VoColorType> fnGetVOvideoType(FrameFormat format);
};
