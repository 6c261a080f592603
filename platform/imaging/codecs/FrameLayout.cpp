/*
 * Turns a colour type and a size into plane offsets, strides and a total length. LayoutOf holds
 * the table of types, MapFrame lays the planes one after another by it, and DescribeFrame applies
 * the result to a buffer. IsValidFrame has to come first, because FrameLength takes the layout of
 * its type for granted.
 */
#include "platform/imaging/codecs/FrameLayout.h"

namespace codecs {
namespace {

// Keeps the arithmetic within range: the widest row is 16384 * 3 = 49152 bytes, and the longest
// frame about 805 million.
constexpr int kMaxSide = 16384;

}  // namespace

std::optional<Layout> LayoutOf(VoColorType type) {
    using enum VoColorType;
    using enum ColorModel;
    constexpr std::array<Component, 3> kPlanar{{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}}};
    // Four bytes hold two pixels, so luma recurs every 2 bytes and each chroma sample every 4.
    const auto packed422 = [](int y, int u, int v) { return Layout{Yuv, {2, 1}, {{{0, y, 2}, {0, u, 4}, {0, v, 4}}}}; };
    switch (type) {
    case Yuv444Planar:
        return Layout{Yuv, {1, 1}, kPlanar};
    case Yuv422Planar:
        return Layout{Yuv, {2, 1}, kPlanar};
    case Yuv420Planar:
        return Layout{Yuv, {2, 2}, kPlanar};
    case Yuyv:
    case Yuyv2:
        return packed422(0, 1, 3);
    case Yvyu:
    case Yvyu2:
        return packed422(0, 3, 1);
    case Uyvy:
    case Uyvy2:
        return packed422(1, 0, 2);
    case Vyuy:
    case Vyuy2:
        return packed422(1, 2, 0);
    case Yuv444Packed:
        return Layout{Yuv, {1, 1}, {{{0, 0, 3}, {0, 1, 3}, {0, 2, 3}}}};
    case Yuv420Packed:
        return Layout{Yuv, {2, 2}, {{{0, 0, 1}, {1, 1, 2}, {1, 0, 2}}}};
    case Rgb565:
    case Rgb555:
        // Bit fields have no byte of their own, so these entries give just the plane and the 2
        // bytes of a pixel.
        return Layout{Rgb, {1, 1}, {{{0, 0, 2}, {0, 0, 2}, {0, 0, 2}}}};
    case Bgr24:
        return Layout{Rgb, {1, 1}, {{{0, 2, 3}, {0, 1, 3}, {0, 0, 3}}}};
    case RgbPlanar:
        return Layout{Rgb, {1, 1}, kPlanar};
    }
    return std::nullopt;
}

FrameMap MapFrame(const Layout& layout, SIZE size) {
    FrameMap map;
    for (std::size_t i = 0; i < layout.components.size(); ++i) {
        const Component& component = layout.components[i];
        // Components that share a plane count once. The first must span the whole row: for Yuyv at
        // 640 pixels, luma gives 640 * 2 = 1280 bytes.
        if (map.strides[component.plane] != 0)
            continue;
        const SIZE samples = layout.SizeOf(i, size);
        map.offsets[component.plane] = map.length;
        map.strides[component.plane] = samples.cx * component.step;
        map.length += std::size_t(samples.cx) * component.step * samples.cy;
    }
    return map;
}

bool IsValidFrame(VoColorType type, SIZE size) {
    const auto layout = LayoutOf(type);
    return layout && size.cx > 0 && size.cy > 0 && size.cx <= kMaxSide && size.cy <= kMaxSide &&
           size.cx % layout->chromaDivisor.cx == 0 && size.cy % layout->chromaDivisor.cy == 0;
}

std::size_t FrameLength(VoColorType type, SIZE size) {
    return MapFrame(*LayoutOf(type), size).length;
}

std::optional<VoImage> DescribeFrame(VoSource buffer, VoColorType type, SIZE size) {
    if (!IsValidFrame(type, size) || buffer.size() < FrameLength(type, size))
        return std::nullopt;
    const FrameMap map = MapFrame(*LayoutOf(type), size);
    VoImage image{{}, map.strides, type};
    // A stride of 0 marks a plane that the type does not use, and its pointer stays null.
    for (std::size_t i = 0; i < image.planes.size() && map.strides[i] != 0; ++i)
        image.planes[i] = buffer.data() + map.offsets[i];
    return image;
}

}  // namespace codecs
