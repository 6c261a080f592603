/*
 * Converts, crops, scales and turns raw video frames. Each entry point only fills in a Job and
 * hands it to Run, leaving out what it does not need. Run checks the whole job first, then unpacks
 * the source into planes, crops, scales and rotates them, and packs the result in the target's
 * layout. Anything that does not fit is answered with VORC_INVALID_ARGUMENT.
 */
#include "platform/imaging/codecs/ColorConversion.h"

#include "platform/imaging/codecs/Planes.h"

namespace {

using namespace codecs;

/// Every call of this room is some part of this one job.
struct Job {
    VoColorType from;
    VoColorType to;
    SIZE sourceSize;
    // In the source as it is stored, before scaling and turning.
    RECT crop;
    // The size before the turn, so a quarter turn swaps its sides in the target.
    SIZE scaled;
    VoRotation rotation = VoRotation::None;
    // Added to the turned picture's width and height to give the target's full frame.
    SIZE margin{};
};

RECT Whole(SIZE size) {
    return {0, 0, size.cx, size.cy};
}

VoResult Run(VoSource source, VoTarget target, const Job& job) {
    const bool quarterTurn = job.rotation == VoRotation::Clockwise || job.rotation == VoRotation::Anticlockwise;
    const SIZE turned = quarterTurn ? SIZE{job.scaled.cy, job.scaled.cx} : job.scaled;
    // 320 by 240 turned clockwise with a margin of 16 by 0 gives a picture of 240 by 320 in a
    // frame of 256 by 320.
    const SIZE frame{turned.cx + job.margin.cx, turned.cy + job.margin.cy};

    const auto image = DescribeFrame(source, job.from, job.sourceSize);
    // The crop has to lie wholly inside the source; it is refused and not trimmed.
    const bool cropFits = !job.crop.IsEmpty() && Intersection(job.crop, Whole(job.sourceSize)) == job.crop;
    // The picture's size must be valid for the format by itself, and the target must also hold the
    // frame with its margin.
    const bool targetFits = job.margin.cx >= 0 && job.margin.cy >= 0 && IsValidFrame(job.to, turned) &&
                            DescribeFrame(target, job.to, frame);
    if (!image || !cropFits || !targetFits)
        return VORC_INVALID_ARGUMENT;

    const Planes picture = Cropped(*Unpack(*image, job.sourceSize), job.crop);
    // Pack gets the frame, which may be larger than the planes by the margin.
    Pack(Rotated(Scaled(picture, job.scaled), job.rotation), target, job.to, frame);
    return VORC_OK;
}

}  // namespace

VoResult voColorConvert(VoSource source, VoTarget target, VoColorType from, VoColorType to, SIZE size, int stride) {
    // The stride counts pixels of the target: 176 for a width of 170 becomes a margin of 6. One
    // below the width gives a negative margin, which Run refuses.
    return Run(source, target, {from, to, size, Whole(size), size, VoRotation::None, {stride - size.cx, 0}});
}

VoResult voScaleFrame(VoSource source, VoTarget target, SIZE sourceSize, SIZE targetSize, VoColorType type) {
    // The same type on both sides; rotation and margin keep the defaults of Job.
    return Run(source, target, {type, type, sourceSize, Whole(sourceSize), targetSize});
}

VoResult voScaleCroppedFrame(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE targetSize,
                             VoColorType type) {
    return Run(source, target, {type, type, sourceSize, crop, targetSize});
}

VoResult voRotateFrame(VoSource source, VoTarget target, SIZE sourceSize, SIZE scaled, VoColorType type,
                       VoRotation rotation) {
    return Run(source, target, {type, type, sourceSize, Whole(sourceSize), scaled, rotation});
}

VoResult voRotateCroppedFrame(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                              VoColorType type, VoRotation rotation) {
    return Run(source, target, {type, type, sourceSize, crop, scaled, rotation});
}

VoResult voYUV420PlanartoRGB16Rotate(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                                     SIZE margin, VoRotation rotation) {
    return Run(source, target,
               {VoColorType::Yuv420Planar, VoColorType::Rgb565, sourceSize, crop, scaled, rotation, margin});
}

VoResult voYUV420PacktoRGB16Rotate(VoSource source, VoTarget target, SIZE sourceSize, const RECT& crop, SIZE scaled,
                                   VoRotation rotation) {
    return Run(source, target, {VoColorType::Yuv420Packed, VoColorType::Rgb565, sourceSize, crop, scaled, rotation});
}

VoResult voYUV422PacktoRGB16Rotate(VoColorType type, VoSource source, VoTarget target, SIZE sourceSize,
                                   const RECT& crop, SIZE scaled, VoRotation rotation) {
    // `type` describes the source alone, as the target is fixed to RGB565.
    return Run(source, target, {type, VoColorType::Rgb565, sourceSize, crop, scaled, rotation});
}
