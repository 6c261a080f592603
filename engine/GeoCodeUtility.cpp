/*
 * Converts positions between signed decimal degrees and hemisphere, degrees, minutes and seconds.
 * Both directions work on one axis at a time, with a table that gives the axis its two hemispheres
 * and its highest whole degree. AdjustDMS is a separate step for the caller, as DMSToGeoCode
 * computes with the values as they come.
 */
#include "engine/GeoCodeUtility.h"

#include "engine/Degrees.h"

namespace {

struct Axis {
    GeoHemisphere positive;
    GeoHemisphere negative;
    UINT maxDegrees;
};

constexpr Axis kLatitude{GEO_NORTH, GEO_SOUTH, 89};
constexpr Axis kLongitude{GEO_EAST, GEO_WEST, 179};
constexpr UINT kMaxMinutes = 59;
constexpr float kSecondsPerMinute = 60;

GeoCode_DMS::Part ToPart(double angle, const Axis& axis) {
    const Degrees degrees(angle);
    const auto minutes = static_cast<UINT>(degrees.minutes);
    // 11.575 gives 11 whole degrees and 34.5 minutes, so 34 minutes and 0.5 * 60 = 30 seconds.
    const auto seconds = static_cast<float>((degrees.minutes - minutes) * Degrees::kSubdivisions);
    // Narrowing can round 59.9999999 up to a whole minute.
    return {degrees.negative ? axis.negative : axis.positive, degrees.whole, minutes,
            std::min(seconds, std::nextafter(kSecondsPerMinute, 0.0f))};
}

double ToAngle(const GeoCode_DMS::Part& part, const Axis& axis) {
    const double size = part.degrees + part.minutes * (1.0 / 60) + double{part.seconds} * (1.0 / 3600);
    // The size carries no sign, so 11°30'0" W gives -11.5. A hemisphere other than the axis's
    // negative one counts as positive.
    return part.hemisphere == axis.negative ? -size : size;
}

void Adjust(GeoCode_DMS::Part& part, const Axis& axis) {
    if (part.seconds >= kSecondsPerMinute)
        part.seconds = kSecondsPerMinute - 1;
    // NaN fails the comparison above as well, so it needs its own test.
    if (part.seconds < 0 || std::isnan(part.seconds))
        part.seconds = 0;
    part.minutes = std::min(part.minutes, kMaxMinutes);
    part.degrees = std::min(part.degrees, axis.maxDegrees);
    // Zero has one form: 0°0'0" S becomes N, or IsDMSEqual would tell the two apart.
    if (part.degrees == 0 && part.minutes == 0 && part.seconds == 0)
        part.hemisphere = axis.positive;
}

}  // namespace

void CGeoCodeUtility::GeoCodeToDMS(const GeoCode& position, GeoCode_DMS* result) {
    if (result)
        *result = {ToPart(position.latitude, kLatitude), ToPart(position.longitude, kLongitude)};
}

void CGeoCodeUtility::DMSToGeoCode(const GeoCode_DMS& position, GeoCode* result) {
    // GeoCode declares longitude first, GeoCode_DMS latitude, hence the swapped order.
    if (result)
        *result = {ToAngle(position.longitude, kLongitude), ToAngle(position.latitude, kLatitude)};
}

void CGeoCodeUtility::AdjustDMS(GeoCode_DMS* position) {
    if (!position)
        return;
    Adjust(position->latitude, kLatitude);
    Adjust(position->longitude, kLongitude);
}

bool CGeoCodeUtility::IsDMSEqual(const GeoCode_DMS& a, const GeoCode_DMS& b) {
    return a.latitude == b.latitude && a.longitude == b.longitude;
}
