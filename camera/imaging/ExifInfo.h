#pragma once

#include <array>
#include <span>

#include "platform/base/Clock.h"
#include "platform/graphics/Geometry.h"

enum class Flash { NotFired, Fired };

inline constexpr WORD kExifUpright = 1;
inline constexpr DWORD kExifSrgb = 1;
inline constexpr DWORD kExifUncalibrated = 0xFFFF;

/// The values of a picture's EXIF segment. An empty one has no entry.
struct ExifInfo {
    using Number = std::optional<DWORD>;

    std::u16string imageDescription;
    std::u16string make;
    std::u16string model;
    Number orientation;
    Number xResolution;
    Number yResolution;
    Number resolutionUnit;
    std::u16string software;
    SYSTEMTIME dateTime{};
    std::u16string artist;
    Number yCbCrPositioning;

    SYSTEMTIME dateTimeOriginal{};
    std::u16string exifVersion;
    Number flash;
    Number pixelXDimension;
    Number pixelYDimension;
    Number colorSpace;
    Number shutterSpeedValue;
    std::u16string userComment;
    Number fileSource;
    Number sceneType;
    std::u16string flashpixVersion;
    std::optional<std::array<BYTE, 4>> componentsConfiguration;
};

/// Writes the APP1 segment of a picture that is taken now, and answers its length, as WriteExif does.
std::size_t BuildExifInfo(std::span<BYTE> target, SIZE size, Flash flash, WORD orientation);
