#pragma once

// The form in which the codecs work on a picture of any colour type: one plane for each of its three components.

#include <memory>
#include <optional>

#include "platform/imaging/codecs/FrameLayout.h"

namespace codecs {

struct Plane {
    const BYTE* pixels;
    int stride;
    SIZE size;
    std::shared_ptr<BYTE[]> storage;  ///< empty while the pixels are the caller's

    const BYTE* Row(int y) const { return pixels + std::ptrdiff_t{y} * stride; }
};

struct Planes {
    ColorModel model;
    std::array<Plane, 3> components;

    SIZE Size() const { return components[0].size; }
};

/// Borrows the planes that it can. Nothing when the frame is not valid or a plane is missing.
std::optional<Planes> Unpack(const VoImage& image, SIZE size);

/// Writes the picture into the top left corner of a valid frame.
void Pack(const Planes& picture, VoTarget frame, VoColorType type, SIZE frameSize);

Planes Cropped(Planes picture, const RECT& crop);
Planes Scaled(Planes picture, SIZE size);
Planes Rotated(Planes picture, VoRotation rotation);
Planes Converted(const Planes& picture, ColorModel model);

}  // namespace codecs
