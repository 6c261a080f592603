/*
 * Keeps a source of pixels together with the rotation, crop and filter to apply, and does the
 * pixel work only when an output is asked for. Opening picks the source; Render and SaveJpeg both
 * go through Produce, which maps the crop back to the unturned picture, has the source scale it
 * and turns the result. Inside, failures travel as KitError, and the public calls turn them into a
 * KitStatus.
 */
#include "platform/imaging/Picture.h"

#include "platform/imaging/Codecs.h"

namespace {

constexpr LONG kMinCropSide = 10;

/// For the formats that are read whole.
constexpr std::size_t kMaxFileBytes = 160 << 20;

// Only KitError becomes a status. Any other exception, such as a failed allocation in a vector,
// passes on to the caller.
KitStatus StatusOf(const auto& work) {
    try {
        work();
        return KitStatus::Ok;
    } catch (const KitError& error) {
        return error.status;
    }
}

std::unique_ptr<PictureSource> OpenSource(std::u16string_view path, PictureFormat format) {
    if (format == PictureFormat::Jpeg) {
        File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
        if (!file)
            throw KitError{KitStatus::CannotRead};
        // A JPEG source takes over the open file, while the other formats are read and decoded
        // here, so their damage shows on opening.
        return OpenJpegSource(std::move(file));
    }
    const auto bytes = ReadWholeFile(path, kMaxFileBytes);
    if (!bytes)
        throw KitError{KitStatus::CannotRead};
    return std::make_unique<RasterSource>(format == PictureFormat::Wbmp ? DecodeWbmp(*bytes)
                                                                        : DecodeWithPixbuf(*bytes, format));
}

void CheckRgb565(const BITMAP& bitmap) {
    if (bitmap.bmBitsPixel != 16 || !bitmap.bmBits || !Picture::IsOutputSize({bitmap.bmWidth, bitmap.bmHeight}))
        throw KitError{KitStatus::BadArgument};
}

// Writes to a file beside the target and moves it into place last, so a failure on the way does
// not touch what is at `path`. Close is part of the chain because its failure must stop the move
// too. Whichever step fails, the partial file is deleted.
void ReplaceFile(std::u16string_view path, std::span<const BYTE> bytes) {
    const std::u16string unfinished = std::u16string(path) + u".part";
    File file = CreateFileW(unfinished, FileAccess::Write, CREATE_ALWAYS);
    if (file && file.WriteAll(bytes.data(), bytes.size()) && file.Close() && MoveFileW(unfinished, path))
        return;
    DeleteFileW(unfinished);
    throw KitError{KitStatus::CannotWrite};
}

}  // namespace

KitRotation RotationCode(int degrees) {
    switch (degrees) {
    case 90:
        return KitRotation::Clockwise;
    case 180:
        return KitRotation::Half;
    case 270:
        return KitRotation::CounterClockwise;
    default:
        return KitRotation::None;
    }
}

SIZE Rotated(SIZE size, KitRotation rotation) {
    const bool sideways = rotation == KitRotation::Clockwise || rotation == KitRotation::CounterClockwise;
    return sideways ? SIZE{size.cy, size.cx} : size;
}

// Compares the shapes as width over height and trims the longer direction. A 4000 by 3000 picture
// for a square target has 1.33 against 1, so it keeps 3000 columns, starting at column 500.
std::optional<RECT> CentreCrop(SIZE picture, SIZE target) {
    const float pictureRatio = float(picture.cx) / float(picture.cy);
    const float targetRatio = float(target.cx) / float(target.cy);
    if (pictureRatio < targetRatio) {
        const auto height = LONG(float(picture.cx) / targetRatio);
        return RECT::At(0, (picture.cy - height) / 2, picture.cx, height);
    }
    if (pictureRatio > targetRatio) {
        const auto width = LONG(float(picture.cy) * targetRatio);
        return RECT::At((picture.cx - width) / 2, 0, width, picture.cy);
    }
    return std::nullopt;
}

Picture::Picture() = default;
Picture::~Picture() = default;

KitStatus Picture::OpenFile(std::u16string_view path, PictureFormat format) {
    Close();
    // If this throws, m_source stays empty from the Close above, and the old picture is gone as
    // well.
    return StatusOf([&] { m_source = OpenSource(path, format); });
}

KitStatus Picture::OpenJpeg(std::vector<BYTE> bytes) {
    Close();
    return StatusOf([&] { m_source = OpenJpegSource(std::move(bytes)); });
}

KitStatus Picture::OpenRgb565(const BITMAP& bitmap) {
    Close();
    return StatusOf([&] {
        CheckRgb565(bitmap);
        m_source = std::make_unique<RasterSource>(UnpackRgb565(bitmap));
    });
}

// The render level is kept, so it carries over to the next picture opened.
void Picture::Close() {
    m_source.reset();
    m_rotation = KitRotation::None;
    m_pendingRotation.reset();
    m_crop.reset();
}

SIZE Picture::Size() const {
    return m_source ? m_source->Size() : SIZE{};
}

KitStatus Picture::SetRenderLevel(RenderLevel level) {
    if (!m_source)
        return KitStatus::NotOpen;
    m_level = level;
    return KitStatus::Ok;
}

KitStatus Picture::BeginRotation() {
    if (!m_source)
        return KitStatus::NotOpen;
    // Starts from the present rotation, so ending without setting one keeps it, though the crop
    // still goes.
    m_pendingRotation = m_rotation;
    return KitStatus::Ok;
}

KitStatus Picture::SetRotation(KitRotation rotation) {
    if (!m_pendingRotation)
        return KitStatus::NotOpen;
    m_pendingRotation = rotation;
    return KitStatus::Ok;
}

KitStatus Picture::EndRotation() {
    if (!m_pendingRotation)
        return KitStatus::NotOpen;
    // Taking the value out also ends the exchange, so a second EndRotation answers NotOpen.
    m_rotation = *std::exchange(m_pendingRotation, std::nullopt);
    // The crop was measured in the picture as it was turned before, and may not even fit inside it
    // now.
    m_crop.reset();
    return KitStatus::Ok;
}

// The first two results can be ignored: without a source nothing is pending, and EndRotation then
// reports NotOpen itself.
KitStatus Picture::Rotate(KitRotation rotation) {
    BeginRotation();
    SetRotation(rotation);
    return EndRotation();
}

KitStatus Picture::Crop(const RECT& part) {
    if (!m_source)
        return KitStatus::NotOpen;
    // The intersection equals `part` only if no edge of it lies outside the rotated picture. A
    // refused crop leaves the earlier one in force.
    if (Intersection(part, WholePicture()) != part || !IsOutputSize({part.Width(), part.Height()}) ||
        std::min(part.Width(), part.Height()) < kMinCropSide)
        return KitStatus::BadArgument;
    m_crop = part;
    return KitStatus::Ok;
}

KitStatus Picture::Render(const BITMAP& target, PixelMode mode) const {
    return StatusOf([&] {
        CheckRgb565(target);
        // Produce has finished, or thrown, before the first pixel of the target is written.
        PackRgb565(Produce({target.bmWidth, target.bmHeight}), target, mode);
    });
}

KitStatus Picture::SaveJpeg(std::u16string_view path, SIZE size) const {
    return StatusOf([&] { ReplaceFile(path, EncodeJpeg(Produce(size))); });
}

RECT Picture::WholePicture() const {
    const SIZE size = Rotated(Size(), m_rotation);
    return {0, 0, size.cx, size.cy};
}

Raster Picture::Produce(SIZE size) const {
    if (!m_source)
        throw KitError{KitStatus::NotOpen};
    if (!IsOutputSize(size))
        throw KitError{KitStatus::BadArgument};
    // Turning comes last, when there are few pixels left to move.
    const RECT part = Unrotated(m_crop.value_or(WholePicture()), Size(), m_rotation);
    // The source knows nothing of the rotation, so it gets the size from before the turn. For an
    // output of 300 by 400 turned clockwise it scales to 400 by 300.
    return Rotated(m_source->Scale(part, Rotated(size, m_rotation), m_level), m_rotation);
}
