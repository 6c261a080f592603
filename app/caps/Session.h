#pragma once

#include <optional>
#include <string_view>

#include "platform/imaging/Picture.h"

/// One picture in the imaging kit. Each step that fails logs the kit's code.
class Session {
public:
    static std::optional<PictureFormat> GetFormat(std::u16string_view file);

    bool Open(std::u16string_view file, PictureFormat format);
    void Close() { m_picture.Close(); }

    /// Before any rotation.
    SIZE GetSize() const { return m_picture.Size(); }

    bool SetRenderLevel(RenderLevel level);

    bool BeginRotation();

    /// Clockwise. Anything but 90, 180 and 270 degrees does nothing.
    bool Rotate(int degrees);
    bool EndRotation();

    bool Crop(const RECT& part);
    bool Render(const BITMAP& target, PixelMode mode) const;
    bool SaveJpeg(std::u16string_view file, SIZE size) const;

private:
    Picture m_picture;
};
