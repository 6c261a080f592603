#pragma once

#include <optional>
#include <string_view>

/// Degrees, north and east positive.
struct PhotoPosition {
    double latitude;
    double longitude;
};

/// The dilution of precision of the fix that a photo was taken with.
std::optional<float> ReadExifGpsDop(std::u16string_view photo);

/// Nothing also for a position that is not on the globe, or that has a zero denominator.
std::optional<PhotoPosition> ReadExifGpsPosition(std::u16string_view photo);
