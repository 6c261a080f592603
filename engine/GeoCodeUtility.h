#pragma once

#include "platform/base/Types.h"

/// A position in degrees, east and north positive.
class GeoCode {
public:
    double longitude = 0;
    double latitude = 0;
};

enum GeoHemisphere : UINT { GEO_NORTH = 0x10001, GEO_SOUTH = 0x10002, GEO_EAST = 0x20001, GEO_WEST = 0x20002 };

/// A position in degrees, minutes and seconds.
struct GeoCode_DMS {
    struct Part {
        GeoHemisphere hemisphere;
        UINT degrees;
        UINT minutes;
        float seconds;

        bool operator==(const Part&) const = default;
    };

    Part latitude;
    Part longitude;
};

/// A null result or argument makes each of these do nothing.
class VESTIGA_EXPORT CGeoCodeUtility {
public:
    /// Nothing is rounded up: minutes and seconds stay below 60. What is not a finite number counts as 0.
    static void GeoCodeToDMS(const GeoCode& position, GeoCode_DMS* result);
    static void DMSToGeoCode(const GeoCode_DMS& position, GeoCode* result);

    /// Brings values that were typed by hand into range.
    static void AdjustDMS(GeoCode_DMS* position);

    static bool IsDMSEqual(const GeoCode_DMS& a, const GeoCode_DMS& b);
};
