/*
 * Fills a bitmap from a picture file, preferring the thumbnail in its EXIF data. That is used if
 * it covers the target once upright and has the picture's shape; otherwise, or if rendering it
 * fails, the picture itself is rendered.
 */
#include <cmath>

#include "platform/imaging/ExifReader.h"
#include "platform/imaging/Picture.h"

namespace {

/// Cameras pad a thumbnail with black bars when the picture has another shape.
bool HasShapeOf(SIZE thumbnail, SIZE picture) {
    // A 160 by 120 thumbnail of a 6000 by 4000 picture should be 180 wide, so it is refused.
    return std::abs(double(thumbnail.cy) * picture.cx / picture.cy - thumbnail.cx) < 2;
}

bool RenderMiddle(Picture& picture, KitRotation rotation, const BITMAP& target) {
    // Comes before the crop, which it would drop and which is measured in the turned picture.
    picture.Rotate(rotation);
    if (const auto part = CentreCrop(Rotated(picture.Size(), rotation), {target.bmWidth, target.bmHeight}))
        picture.Crop(*part);
    return picture.Render(target, PixelMode::Rgb565Dithered) == KitStatus::Ok;
}

}  // namespace

bool RenderFileThumbnail(std::u16string_view path, const BITMAP& target) {
    const auto format = FormatFromFileName(path);
    Picture picture;
    if (!format || !Picture::IsOutputSize({target.bmWidth, target.bmHeight}) ||
        picture.OpenFile(path, *format) != KitStatus::Ok)
        return false;

    ExifReader exif;
    exif.Open(path);
    const KitRotation rotation = RotationCode(exif.UprightDegrees());

    Picture thumbnail;
    thumbnail.OpenJpeg(exif.Thumbnail());
    // If the thumbnail did not open, this is 0 by 0, smaller than any valid target.
    const SIZE size = Rotated(thumbnail.Size(), rotation);
    const bool suits =
        size.cx >= target.bmWidth && size.cy >= target.bmHeight && HasShapeOf(thumbnail.Size(), picture.Size());
    return (suits && RenderMiddle(thumbnail, rotation, target)) || RenderMiddle(picture, rotation, target);
}
