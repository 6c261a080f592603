/*
 * Converts pictures between caller frames and three separate component planes, and crops, scales,
 * turns and recolours them in that form. Unpack checks a frame and opens it, the operations take
 * and return Planes, and Pack writes the result out. Pixels are borrowed or shared wherever no
 * sample has to change, so a plane's storage is written only while it is new. Changes between YUV
 * and RGB, and the 16-bit types, go through 32-bit ARGB pixels in libyuv.
 */
#include "platform/imaging/codecs/Planes.h"

#include <vector>

#include <libyuv.h>

namespace codecs {
namespace {

constexpr int kArgbBytes = 4;

/// In these the components share bytes, so they go by way of 32-bit pixels.
bool HasBitFields(VoColorType type) {
    return type == VoColorType::Rgb565 || type == VoColorType::Rgb555;
}

// The samples start uninitialised, so the caller has to write them all.
Plane NewPlane(SIZE size) {
    std::shared_ptr storage = std::make_unique_for_overwrite<BYTE[]>(std::size_t(size.cx) * size.cy);
    return {storage.get(), size.cx, size, storage};
}

Plane ScaledPlane(const Plane& plane, SIZE size) {
    // An unchanged size shares the pixels, so the result can depend on the same caller's buffer as
    // its source.
    if (plane.size == size)
        return plane;
    Plane scaled = NewPlane(size);
    libyuv::ScalePlane(plane.pixels, plane.stride, plane.size.cx, plane.size.cy, scaled.storage.get(), scaled.stride,
                       size.cx, size.cy, libyuv::kFilterBox);
    return scaled;
}

Plane Gathered(const BYTE* first, int stride, int step, SIZE size) {
    // Adjacent samples are borrowed with the stride they have; others are copied. For U in Yuyv,
    // `first` is at byte 1 and the step is 4, so bytes 1, 5 and 9 are taken.
    if (step == 1)
        return {first, stride, size, nullptr};
    Plane plane = NewPlane(size);
    BYTE* sample = plane.storage.get();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            *sample++ = first[std::ptrdiff_t{y} * stride + x * step];
    }
    return plane;
}

// The bytes between samples are left alone, so that one call for each component fills an
// interleaved row.
void Scatter(const Plane& plane, BYTE* first, int stride, int step) {
    if (step == 1) {
        libyuv::CopyPlane(plane.pixels, plane.stride, first, stride, plane.size.cx, plane.size.cy);
        return;
    }
    for (int y = 0; y < plane.size.cy; ++y) {
        for (int x = 0; x < plane.size.cx; ++x)
            first[std::ptrdiff_t{y} * stride + x * step] = plane.Row(y)[x];
    }
}

struct Argb {
    explicit Argb(SIZE size) : size(size), stride(size.cx * kArgbBytes), pixels(std::size_t(stride) * size.cy) {}

    SIZE size;
    int stride;
    std::vector<BYTE> pixels;
};

Argb ToArgb(const Planes& picture) {
    Argb argb(picture.Size());
    const auto [width, height] = argb.size;
    const Plane& a = picture.components[0];
    // The calls below want all planes in the size of the first, so halved chroma is scaled up.
    const Plane b = ScaledPlane(picture.components[1], argb.size);
    const Plane c = ScaledPlane(picture.components[2], argb.size);
    if (picture.model == ColorModel::Yuv) {
        libyuv::J444ToARGB(a.pixels, a.stride, b.pixels, b.stride, c.pixels, c.stride, argb.pixels.data(), argb.stride,
                           width, height);
    } else {
        // Without an alpha plane the pixels come out opaque.
        libyuv::MergeARGBPlane(a.pixels, a.stride, b.pixels, b.stride, c.pixels, c.stride, nullptr, 0,
                               argb.pixels.data(), argb.stride, width, height);
    }
    return argb;
}

Planes FromArgb(const Argb& argb, ColorModel model) {
    const auto [width, height] = argb.size;
    // ARGBToJ422 halves chroma across but not down. The width rounds up, so 5 pixels get 3
    // samples.
    const SIZE others = model == ColorModel::Yuv ? SIZE{(width + 1) / 2, height} : argb.size;
    Planes picture{model, {NewPlane(argb.size), NewPlane(others), NewPlane(others)}};
    const auto& [a, b, c] = picture.components;
    if (model == ColorModel::Yuv) {
        libyuv::ARGBToJ422(argb.pixels.data(), argb.stride, a.storage.get(), a.stride, b.storage.get(), b.stride,
                           c.storage.get(), c.stride, width, height);
    } else {
        libyuv::SplitARGBPlane(argb.pixels.data(), argb.stride, a.storage.get(), a.stride, b.storage.get(), b.stride,
                               c.storage.get(), c.stride, nullptr, 0, width, height);
    }
    return picture;
}

/// A length of the whole picture, in the samples of one of its planes.
LONG InSamples(LONG length, LONG samples, LONG pixels) {
    // Rounds up, so that a partly covered sample counts: with 320 samples for 640 pixels, a length
    // of 5 gives 2239 / 640 = 3.
    return (length * samples + pixels - 1) / pixels;
}

}  // namespace

std::optional<Planes> Unpack(const VoImage& image, SIZE size) {
    if (!IsValidFrame(image.type, size))
        return std::nullopt;
    const Layout layout = *LayoutOf(image.type);
    const FrameMap tight = MapFrame(layout, size);
    for (const Component& component : layout.components) {
        // Padded rows are accepted; strides that are too short or negative are refused. A VoImage
        // carries no lengths, so the caller must see to it that the planes hold enough rows.
        if (!image.planes[component.plane] || image.strides[component.plane] < tight.strides[component.plane])
            return std::nullopt;
    }

    if (HasBitFields(image.type)) {
        Argb argb(size);
        const auto widen = image.type == VoColorType::Rgb565 ? libyuv::RGB565ToARGB : libyuv::ARGB1555ToARGB;
        widen(image.planes[0], image.strides[0], argb.pixels.data(), argb.stride, size.cx, size.cy);
        return FromArgb(argb, ColorModel::Rgb);
    }

    Planes picture{layout.model, {}};
    for (std::size_t i = 0; i < layout.components.size(); ++i) {
        const auto [plane, offset, step] = layout.components[i];
        picture.components[i] =
            Gathered(image.planes[plane] + offset, image.strides[plane], step, layout.SizeOf(i, size));
    }
    return picture;
}

// The type must be known, the frame hold FrameLength bytes and the picture fit `frameSize`; none
// of this is checked here. Strides come from the frame but extents from the picture, so a smaller
// picture leaves the rest of the frame untouched.
void Pack(const Planes& picture, VoTarget frame, VoColorType type, SIZE frameSize) {
    const Layout layout = *LayoutOf(type);
    const FrameMap map = MapFrame(layout, frameSize);
    if (HasBitFields(type)) {
        const Argb argb = ToArgb(picture);
        const auto narrow = type == VoColorType::Rgb565 ? libyuv::ARGBToRGB565 : libyuv::ARGBToARGB1555;
        narrow(argb.pixels.data(), argb.stride, frame.data(), map.strides[0], argb.size.cx, argb.size.cy);
        return;
    }

    const Planes converted = Converted(picture, layout.model);
    for (std::size_t i = 0; i < layout.components.size(); ++i) {
        const auto [plane, offset, step] = layout.components[i];
        // Chroma may still differ from the type's size: RGB converts to 4:2:2, and a 4:2:0 target
        // needs half as many chroma rows.
        Scatter(ScaledPlane(converted.components[i], layout.SizeOf(i, picture.Size())),
                frame.data() + map.offsets[plane] + offset, map.strides[plane], step);
    }
}

// Moves pointers and copies no samples, so the stride stays that of the whole plane. The crop must
// lie within the picture.
Planes Cropped(Planes picture, const RECT& crop) {
    // Taken before the loop, which changes the luma size that Size() returns.
    const SIZE whole = picture.Size();
    for (Plane& plane : picture.components) {
        const SIZE samples = plane.size;
        // The start rounds down and the length up: in halved chroma, a left edge of 101 becomes 50
        // and a width of 5 becomes 3.
        plane.pixels = plane.Row(crop.top * samples.cy / whole.cy) + crop.left * samples.cx / whole.cx;
        plane.size = {InSamples(crop.Width(), samples.cx, whole.cx), InSamples(crop.Height(), samples.cy, whole.cy)};
    }
    return picture;
}

Planes Scaled(Planes picture, SIZE size) {
    const SIZE whole = picture.Size();
    for (Plane& plane : picture.components) {
        // Each plane keeps its ratio to luma: a 640 by 480 picture in 4:2:0, scaled to 101 by 51,
        // gets chroma of 51 by 26.
        plane = ScaledPlane(plane,
                            {InSamples(size.cx, plane.size.cx, whole.cx), InSamples(size.cy, plane.size.cy, whole.cy)});
    }
    return picture;
}

// A quarter turn swaps the sides of each plane, so 4:2:2 chroma of 320 by 480 becomes 480 by 320,
// halved in height instead of width.
Planes Rotated(Planes picture, VoRotation rotation) {
    if (rotation == VoRotation::None)
        return picture;
    const bool half = rotation == VoRotation::Half;
    const auto quarter = rotation == VoRotation::Clockwise ? libyuv::kRotate90 : libyuv::kRotate270;
    for (Plane& plane : picture.components) {
        Plane turned = NewPlane(half ? plane.size : SIZE{plane.size.cy, plane.size.cx});
        libyuv::RotatePlane(plane.pixels, plane.stride, turned.storage.get(), turned.stride, plane.size.cx,
                            plane.size.cy, half ? libyuv::kRotate180 : quarter);
        plane = std::move(turned);
    }
    return picture;
}

Planes Converted(const Planes& picture, ColorModel model) {
    // When the model already fits, the result shares its pixels with `picture`.
    return picture.model == model ? picture : FromArgb(ToArgb(picture), model);
}

}  // namespace codecs
