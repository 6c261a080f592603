#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"
#include "platform/imaging/PictureFormat.h"

struct ExifFraction {
    DWORD numerator;
    DWORD denominator;
};

/// Degrees, minutes and seconds.
using ExifAngle = std::array<ExifFraction, 3>;

enum class GpsAxis { Latitude, Longitude };

/// The EXIF data of a JPEG file. A tag that is missing or malformed reads as nothing.
class ExifReader {
public:
    ExifReader();
    ExifReader(const ExifReader&) = delete;
    ~ExifReader();

    KitStatus Open(std::u16string_view path);

    /// The clockwise turn that makes the picture upright: 0, 90, 180 or 270. Mirrored pictures count as upright.
    int UprightDegrees() const;

    /// A JPEG, or empty.
    std::vector<BYTE> Thumbnail() const;

    std::optional<char> GpsReference(GpsAxis axis) const;
    std::optional<ExifAngle> GpsAngle(GpsAxis axis) const;
    std::optional<ExifFraction> GpsDop() const;

private:
    struct Tags;
    std::unique_ptr<Tags> m_tags;
};
