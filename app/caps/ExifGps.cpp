/*
 * Reads a photo's GPS position and dilution of precision from its EXIF data. A position is read
 * one axis at a time: the three fractions become degrees, the range is checked, and the reference
 * letter sets the sign. A missing or unusable part yields an empty result and not a partial one.
 */
#include "app/caps/ExifGps.h"

#include "platform/imaging/ExifReader.h"
#include "ui/util/DebugLog.h"

namespace {

// What differs between the two axes, so that one function can read both.
struct Axis {
    GpsAxis tags;
    char positiveReference;
    double maxDegrees;
};

constexpr Axis kLatitude{GpsAxis::Latitude, 'N', 90};
constexpr Axis kLongitude{GpsAxis::Longitude, 'E', 180};

bool OpenExif(ExifReader& exif, std::u16string_view photo) {
    const KitStatus status = exif.Open(photo);
    if (status != KitStatus::Ok)
        LogFailure(status);
    return status == KitStatus::Ok;
}

/// Any of the three may have a fraction: many cameras write decimal minutes and no seconds.
std::optional<double> ToDegrees(const ExifAngle& angle) {
    double degrees = 0;
    double unitsPerDegree = 1;
    for (const auto [numerator, denominator] : angle) {
        if (denominator == 0)
            return std::nullopt;
        // Each part counts a sixtieth of the one before: 48/1, 3075/100 and 0/1 give 48 + 30.75 /
        // 60 = 48.5125.
        degrees += double(numerator) / denominator / unitsPerDegree;
        unitsPerDegree *= 60;
    }
    return degrees;
}

std::optional<double> ReadCoordinate(const ExifReader& exif, const Axis& axis) {
    const auto reference = exif.GpsReference(axis.tags);
    const auto angle = exif.GpsAngle(axis.tags);
    if (!reference || !angle) {
        LogFailure(KitStatus::NotFound);
        return std::nullopt;
    }
    const auto& [degrees, minutes, seconds] = *angle;
    DebugLog(u"%c", *reference);
    DebugLog(u"%d/%d %d/%d %d/%d", degrees.numerator, degrees.denominator, minutes.numerator, minutes.denominator,
             seconds.numerator, seconds.denominator);

    const auto value = ToDegrees(*angle);
    // The limit itself is allowed, so exactly 90 or 180 passes. The test comes before the sign is
    // applied.
    if (!value || *value > axis.maxDegrees) {
        LogFailure(KitStatus::Corrupt);
        return std::nullopt;
    }
    // Any letter other than the positive one negates: 48.5125 with 'S' becomes -48.5125.
    return reference == axis.positiveReference ? *value : -*value;
}

}  // namespace

std::optional<float> ReadExifGpsDop(std::u16string_view photo) {
    ExifReader exif;
    if (!OpenExif(exif, photo))
        return std::nullopt;
    const auto dop = exif.GpsDop();
    if (!dop) {
        LogFailure(KitStatus::NotFound);
        return std::nullopt;
    }
    DebugLog(u"GPS DOP: %d / %d", dop->numerator, dop->denominator);
    if (dop->denominator == 0) {
        LogFailure();
        return std::nullopt;
    }
    // The division is done in double, so 25/10 gives 2.5 and not 2.
    return float(double(dop->numerator) / dop->denominator);
}

std::optional<PhotoPosition> ReadExifGpsPosition(std::u16string_view photo) {
    ExifReader exif;
    if (!OpenExif(exif, photo))
        return std::nullopt;
    const auto latitude = ReadCoordinate(exif, kLatitude);
    // Longitude stays empty when latitude failed, so the single test below covers both.
    const auto longitude = latitude ? ReadCoordinate(exif, kLongitude) : std::nullopt;
    if (!longitude)
        return std::nullopt;
    DebugLog(u"%.8f, %.8f", *latitude, *longitude);
    return PhotoPosition{*latitude, *longitude};
}
