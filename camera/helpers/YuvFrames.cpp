#include "camera/helpers/YuvFrames.h"

#include "camera/imaging/FrameFormat.h"

namespace CamGFunc {
namespace {

bool Fits(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return size.cx > 0 && size.cy > 0 && size.cx % 2 == 0 && size.cy % 2 == 0 &&
           std::min(source.size(), target.size()) >= Yuv420Length(size);
}

bool ForEachPlane(std::span<const BYTE> source, std::span<BYTE> target, SIZE size, auto work) {
    if (!Fits(source, target, size))
        return false;
    const SIZE chroma{size.cx / 2, size.cy / 2};
    std::size_t offset = 0;
    for (const SIZE plane : {size, chroma, chroma}) {
        work(source.data() + offset, target.data() + offset, plane);
        offset += PixelCount(plane);
    }
    return true;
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
    return ForEachPlane(source, target, size, [](const BYTE* from, BYTE* to, SIZE plane) {
        // Two columns at a time, which halves the walks up the plane.
        std::ptrdiff_t column = 0;
        for (; column + 1 < plane.cx; column += 2, to += plane.cy) {
            for (std::ptrdiff_t row = plane.cy - 1; row >= 0; --row, ++to) {
                const BYTE* pair = from + row * plane.cx + column;
                to[0] = pair[0];
                to[plane.cy] = pair[1];
            }
        }
        for (std::ptrdiff_t row = plane.cy - 1; column < plane.cx && row >= 0; --row)
            *to++ = from[row * plane.cx + column];
    });
}

bool RotateYuv420Planar180(std::span<const BYTE> source, std::span<BYTE> target, SIZE size) {
    return ForEachPlane(source, target, size, [](const BYTE* from, BYTE* to, SIZE plane) {
        std::reverse_copy(from, from + PixelCount(plane), to);
    });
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
