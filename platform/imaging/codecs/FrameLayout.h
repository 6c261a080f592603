#pragma once

// How the bytes of a frame are laid out, for each colour type.

#include <array>
#include <optional>

#include "platform/imaging/codecs/ColorConversion.h"

namespace codecs {

enum class ColorModel { Yuv, Rgb };

/// Where one component's samples lie: in which plane, at which byte of a row, and how many bytes apart.
struct Component {
    int plane, offset, step;
};

struct Layout {
    ColorModel model;
    SIZE chromaDivisor;
    std::array<Component, 3> components;

    SIZE SizeOf(std::size_t component, SIZE frame) const {
        return component == 0 ? frame : SIZE{frame.cx / chromaDivisor.cx, frame.cy / chromaDivisor.cy};
    }
};

/// The planes of a frame without padding.
struct FrameMap {
    std::array<std::size_t, 3> offsets{};
    std::array<int, 3> strides{};
    std::size_t length = 0;
};

/// Nothing for a type that is not known.
std::optional<Layout> LayoutOf(VoColorType type);
FrameMap MapFrame(const Layout& layout, SIZE size);

/// Whether the type is known and a picture of it can have this size.
bool IsValidFrame(VoColorType type, SIZE size);

/// The bytes of a valid frame.
std::size_t FrameLength(VoColorType type, SIZE size);

/// Nothing when the frame is not valid or the buffer too short.
std::optional<VoImage> DescribeFrame(VoSource buffer, VoColorType type, SIZE size);

}  // namespace codecs
