#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/Gdi.h"
#include "platform/imaging/PictureFormat.h"

class PictureSource;
struct Raster;

enum class KitRotation { CounterClockwise = 0, Clockwise = 1, Half = 2, None = 3 };

/// The rotation for 90, 180 or 270 degrees clockwise, and none for any other number.
KitRotation RotationCode(int degrees);

/// The size of a picture after a rotation.
SIZE Rotated(SIZE size, KitRotation rotation);

/// The scaling filter, from the quickest to the sharpest.
enum class RenderLevel { Box = 0, Linear = 1, Cubic = 2 };

enum class PixelMode { Rgb565 = 32, Rgb565Dithered = 33 };

/// Describes the caller's own pixels as a top-down 16-bit bitmap, whose rows are padded to four bytes.
constexpr BITMAP Rgb565Bitmap(SIZE size, void* pixels) {
    return {size.cx, size.cy, (size.cx * 2 + 3) / 4 * 4, 16, pixels, true};
}

/// An open picture of the imaging kit. Rotation and crop only describe the output: a JPEG is decoded when it is
/// rendered, and then no larger than the output needs. So damage may show only at that point.
class Picture {
public:
    /// No side of an output or a crop is longer.
    static constexpr LONG kMaxSide = 16383;

    static constexpr bool IsOutputSize(SIZE size) {
        return size.cx > 0 && size.cy > 0 && size.cx <= kMaxSide && size.cy <= kMaxSide;
    }

    Picture();
    Picture(const Picture&) = delete;
    ~Picture();

    /// Each closes what was open. Contents of another format than the one named are corrupt.
    KitStatus OpenFile(std::u16string_view path, PictureFormat format);
    KitStatus OpenJpeg(std::vector<BYTE> bytes);
    KitStatus OpenRgb565(const BITMAP& bitmap);
    void Close();

    /// Before any rotation; 0 by 0 when closed.
    SIZE Size() const;

    KitStatus SetRenderLevel(RenderLevel level);

    /// A rotation is set between the other two calls. It holds from the end on, and drops the crop.
    KitStatus BeginRotation();
    KitStatus SetRotation(KitRotation rotation);
    KitStatus EndRotation();

    /// All three in one.
    KitStatus Rotate(KitRotation rotation);

    /// A part of the rotated picture, with sides of at least 10 pixels.
    KitStatus Crop(const RECT& part);

    /// Fills a 16-bit bitmap, which a failure leaves as it was. What is transparent comes out white.
    KitStatus Render(const BITMAP& target, PixelMode mode) const;

    /// Quality 90, 4:2:0. The file is there whole and on the disk, or as it was.
    KitStatus SaveJpeg(std::u16string_view path, SIZE size) const;

private:
    RECT WholePicture() const;
    Raster Produce(SIZE size) const;

    std::unique_ptr<PictureSource> m_source;
    RenderLevel m_level = RenderLevel::Cubic;
    KitRotation m_rotation = KitRotation::None;
    std::optional<KitRotation> m_pendingRotation;
    std::optional<RECT> m_crop;
};

/// The largest part in the middle of a picture that has the shape of `target`. Nothing when that is all of it.
std::optional<RECT> CentreCrop(SIZE picture, SIZE target);

/// Fills a 16-bit bitmap with the middle of a picture file, upright. For browsing: it takes the file's own thumbnail
/// where that is large enough.
bool RenderFileThumbnail(std::u16string_view path, const BITMAP& target);
