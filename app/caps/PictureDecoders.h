#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/Gdi.h"

/// A top-down 16-bit DIB of the picture, reduced until it just covers the box; one that fits inside keeps its size.
/// Null on failure.
UniqueBitmap LoadImageScaled(std::u16string_view path, SIZE box);

/// Either way the picture keeps its shape, and one side becomes the box's.
enum class BoxFit { Inside, Cover };

/// RGB565 rows, top row first and each padded to four bytes: the pixels of a top-down 16-bit DIB of that size.
struct DecodedPicture {
    SIZE size;
    std::vector<BYTE> pixels;
};

/// Supplies a smaller JPEG of a file's picture, or nothing.
using PreviewSource = std::function<std::vector<BYTE>(std::u16string_view path)>;

/// The picture, turned clockwise by `degrees` and scaled up or down to the box. Of a JPEG it takes the quickest form
/// that decodes, beginning with the EXIF thumbnail.
std::optional<DecodedPicture> DecodePictureToBuffer(std::u16string_view path, SIZE box, BoxFit fit, int degrees = 0,
                                                    const PreviewSource& previewSource = {});
