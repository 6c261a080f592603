/*
 * Decodes pictures into RGB565 pixels scaled to a box. DecodePictureToBuffer offers one form of
 * the picture after another to a BufferRenderer, which opens, turns, scales and renders it, and
 * stops at the first that succeeds. LoadImageScaled produces a bitmap directly and also serves as
 * one of those forms.
 */
#include "app/caps/PictureDecoders.h"

#include "platform/imaging/EmbeddedPreview.h"
#include "platform/imaging/ExifReader.h"
#include "platform/imaging/Picture.h"

namespace {

bool FitsInside(SIZE picture, SIZE box) {
    return picture.cx <= box.cx && picture.cy <= box.cy;
}

/// Nothing when a side would be longer than the kit can render.
std::optional<SIZE> ScaleToBox(SIZE picture, SIZE box, BoxFit fit) {
    if (!Picture::IsOutputSize(box))
        return std::nullopt;
    const double across = double(box.cx) / picture.cx;
    const double down = double(box.cy) / picture.cy;
    // For 640 x 480 in a box of 100 x 100 the factors are 0.156 and 0.208: Cover takes the larger
    // and gives 133 x 100, Inside the smaller and gives 100 x 75.
    const double scale = fit == BoxFit::Cover ? std::max(across, down) : std::min(across, down);
    // Rounds to nearest but never to zero: 1000 x 1 scaled by 0.1 becomes 100 x 1.
    const auto side = [scale](LONG length) { return std::max(LONG(length * scale + 0.5), 1); };
    const SIZE size{side(picture.cx), side(picture.cy)};
    return Picture::IsOutputSize(size) ? std::optional(size) : std::nullopt;
}

std::vector<BYTE> ReadExifThumbnail(std::u16string_view path) {
    ExifReader exif;
    exif.Open(path);
    return exif.Thumbnail();
}

/// Opens one form of a picture after another, and renders it as the caller asked.
class BufferRenderer {
public:
    BufferRenderer(SIZE box, BoxFit fit, KitRotation rotation) : m_box(box), m_fit(fit), m_rotation(rotation) {}

    bool TryJpeg(std::vector<BYTE> bytes) { return Render(m_picture.OpenJpeg(std::move(bytes))); }
    bool TryBitmap(HBITMAP bitmap) { return bitmap && Render(m_picture.OpenRgb565(*GetObject(bitmap))); }
    bool TryFile(std::u16string_view path, PictureFormat format) { return Render(m_picture.OpenFile(path, format)); }

    DecodedPicture TakeResult() { return std::move(m_result); }

private:
    bool Render(KitStatus opened) {
        if (opened != KitStatus::Ok)
            return false;
        m_picture.Rotate(m_rotation);
        // The box is compared with the turned shape: 640 x 480 at 90 degrees counts as 480 x 640
        // and covers 100 x 100 as 100 x 133.
        const auto size = ScaleToBox(Rotated(m_picture.Size(), m_rotation), m_box, m_fit);
        if (!size)
            return false;

        // Made without pixels first, because its row width determines the buffer's size: 133
        // pixels take 266 bytes, padded to 268, so 100 rows need 26800.
        BITMAP target = Rgb565Bitmap(*size, nullptr);
        m_result = {*size, std::vector<BYTE>(std::size_t(target.bmWidthBytes) * target.bmHeight)};
        target.bmBits = m_result.pixels.data();
        return m_picture.Render(target, PixelMode::Rgb565) == KitStatus::Ok;
    }

    const SIZE m_box;
    const BoxFit m_fit;
    const KitRotation m_rotation;
    Picture m_picture;
    DecodedPicture m_result;
};

}  // namespace

UniqueBitmap LoadImageScaled(std::u16string_view path, SIZE box) {
    const auto format = FormatFromFileName(path);
    Picture picture;
    if (!format || picture.OpenFile(path, *format) != KitStatus::Ok)
        return nullptr;
    const auto size = FitsInside(picture.Size(), box) ? picture.Size() : ScaleToBox(picture.Size(), box, BoxFit::Cover);
    if (!size)
        return nullptr;

    // The negative height makes the rows run from the top down.
    UniqueBitmap bitmap(CreateDIBSection({size->cx, -size->cy, 16}));
    if (!bitmap || picture.Render(*GetObject(bitmap.get()), PixelMode::Rgb565) != KitStatus::Ok)
        return nullptr;
    return bitmap;
}

std::optional<DecodedPicture> DecodePictureToBuffer(std::u16string_view path, SIZE box, BoxFit fit, int degrees,
                                                    const PreviewSource& previewSource) {
    const auto format = FormatFromFileName(path);
    if (!format)
        return std::nullopt;

    BufferRenderer renderer(box, fit, RotationCode(degrees));
    const auto tryQuickForms = [&] {
        // The order is the order of preference. An empty previewSource must be tested first, since
        // calling it would throw. The temporary bitmap lives until the end of the whole
        // expression, so its handle is valid while TryBitmap renders.
        return renderer.TryJpeg(ReadExifThumbnail(path)) || renderer.TryJpeg(ReadEmbeddedPreview(path)) ||
               (previewSource && renderer.TryJpeg(previewSource(path))) ||
               renderer.TryBitmap(LoadImageScaled(path, box).get());
    };
    // Other formats go straight to the file itself, which is also the last resort for a JPEG.
    if ((format == PictureFormat::Jpeg && tryQuickForms()) || renderer.TryFile(path, *format))
        return renderer.TakeResult();
    return std::nullopt;
}
