/*
 * Makes record photos and thumbnails from picture files. Both entry points let Frame open, turn
 * and crop the picture in a Session of their own, then either save it as a JPEG or render it into
 * the caller's buffer. Only the photo takes its turn from the EXIF orientation.
 */
#include "app/caps/VestigaPhoto.h"

#include "app/caps/Session.h"
#include "platform/base/Clock.h"
#include "platform/imaging/ExifReader.h"
#include "ui/util/DebugLog.h"

namespace {

/// Opens the file, turns it by `degrees`, and crops it in the middle to the shape of `target`.
bool Frame(Session& session, std::u16string_view file, int degrees, SIZE target) {
    const auto format = Session::GetFormat(file);
    // The output size is checked before the file is opened, so an impossible size costs no
    // decoding.
    if (!format || !Picture::IsOutputSize(target) || !session.Open(file, *format))
        return false;

    session.SetRenderLevel(RenderLevel::Cubic);
    if (degrees != 0 && session.BeginRotation()) {
        session.Rotate(degrees);
        session.EndRotation();
    }
    // Where the crop is refused, the picture is used whole.
    if (const auto part = CentreCrop(Rotated(session.GetSize(), RotationCode(degrees)), target))
        session.Crop(*part);
    // GetSize reports the unturned size, so the crop above is worked out on the turned one: 640 x
    // 480 at 90 degrees is cropped as 480 x 640.
    return true;
}

}  // namespace

bool MakeVestigaPhoto(std::u16string_view source, std::u16string_view destination, int width, int height) {
    const DWORD start = GetTickCount();
    const SIZE size{width, height};
    Session session;
    if (!Frame(session, source, ReadExifOrientation(source), size) || !session.SaveJpeg(destination, size)) {
        LogFailure(source);
        return false;
    }
    DebugLog(u"MakeVestigaPhoto %s  %u ms", source, GetTickCount() - start);
    return true;
}

bool GetVestigaPhotoThumbnail(std::u16string_view file, int width, int height, void* pixels) {
    const DWORD start = GetTickCount();
    const SIZE size{width, height};
    Session session;
    // The caller's buffer must hold the padded rows: 133 x 100 needs 268 * 100 = 26800 bytes.
    if (!Frame(session, file, 0, size) || !session.Render(Rgb565Bitmap(size, pixels), PixelMode::Rgb565Dithered)) {
        LogFailure(file);
        return false;
    }
    DebugLog(u"GetVestigaPhotoThumbnail %s  %u ms", file, GetTickCount() - start);
    return true;
}

int ReadExifOrientation(std::u16string_view file) {
    ExifReader exif;
    // Unreadable EXIF data counts as upright.
    return exif.Open(file) == KitStatus::Ok ? exif.UprightDegrees() : 0;
}
