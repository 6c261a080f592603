#include "camera/helpers/YuvFrames.h"

#include "camera/imaging/FrameFormat.h"
#include "platform/imaging/codecs/ColorConversion.h"

namespace CamGFunc {
namespace {

bool Fits(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return size.cx > 0 && size.cy > 0 && size.cx % 2 == 0 && size.cy % 2 == 0 &&
           std::min(source.size(), target.size()) >= Yuv420Length(size);
}

bool Rotate(std::span<const BYTE> source, std::span<BYTE> target, SIZE size, VoRotation rotation) {
    return voRotateFrame(source, target, size, size, VoColorType::Yuv420Planar, rotation) == VORC_OK;
}

/// Copies the luma, and calls `move` with the offsets of each chroma sample in a packed and in a planar frame.
bool RearrangeChroma(std::span<const BYTE> source, std::span<BYTE> target, SIZE size, auto move) {
    if (!Fits(source, target, size))
        return false;
    const std::size_t luma = PixelCount(size), plane = luma / 4;
    std::copy_n(source.begin(), luma, target.begin());
    for (std::size_t i = 0; i < plane; ++i) {
        move(luma + 2 * i + 1, luma + i);
        move(luma + 2 * i, luma + plane + i);
    }
    return true;
}

}  // namespace

bool RotateYuv420Planar90(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return Rotate(source, target, size, VoRotation::Clockwise);
}

bool RotateYuv420Planar180(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return Rotate(source, target, size, VoRotation::Half);
}

bool SplitChromaPlanes(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return RearrangeChroma(source, target, size,
                           [&](std::size_t packed, std::size_t planar) { target[planar] = source[packed]; });
}

bool JoinChromaPlanes(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return RearrangeChroma(source, target, size,
                           [&](std::size_t packed, std::size_t planar) { target[packed] = source[planar]; });
}

}  // namespace CamGFunc
