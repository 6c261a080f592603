/*
 * Wraps one Picture and turns the kit's status codes into success flags, logging failures through
 * a shared helper. A file must be opened before the other steps can work on it, and a rotation is
 * set between BeginRotation and EndRotation.
 */
#include "app/caps/Session.h"

#include "ui/util/DebugLog.h"

namespace {

bool Succeeded(KitStatus status, SourceLine where = {}) {
    if (status != KitStatus::Ok)
        LogFailure(status, where);
    return status == KitStatus::Ok;
}

}  // namespace

// Goes by the file's name alone and does not open it.
std::optional<PictureFormat> Session::GetFormat(std::u16string_view file) {
    const auto format = FormatFromFileName(file);
    if (!format)
        LogFailure(KitStatus::UnknownFormat);
    return format;
}

bool Session::Open(std::u16string_view file, PictureFormat format) {
    if (Succeeded(m_picture.OpenFile(file, format)))
        return true;
    // The kit's code has been logged by now; this adds which file it concerns.
    LogFailure(file);
    return false;
}

bool Session::SetRenderLevel(RenderLevel level) {
    return Succeeded(m_picture.SetRenderLevel(level));
}

bool Session::BeginRotation() {
    return Succeeded(m_picture.BeginRotation());
}

bool Session::Rotate(int degrees) {
    const KitRotation rotation = RotationCode(degrees);
    // A turn of 0 or 45 degrees has no code and counts as success without reaching the kit, so
    // true does not prove that anything was turned.
    if (rotation == KitRotation::None || Succeeded(m_picture.SetRotation(rotation)))
        return true;
    LogFailure(degrees);
    return false;
}

bool Session::EndRotation() {
    return Succeeded(m_picture.EndRotation());
}

bool Session::Crop(const RECT& part) {
    return Succeeded(m_picture.Crop(part));
}

bool Session::Render(const BITMAP& target, PixelMode mode) const {
    return Succeeded(m_picture.Render(target, mode));
}

bool Session::SaveJpeg(std::u16string_view file, SIZE size) const {
    return Succeeded(m_picture.SaveJpeg(file, size));
}
