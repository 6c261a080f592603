/*
 * Turns a latitude and a longitude into one line of text, by way of degrees, minutes, seconds and
 * hemisphere.
 */
#include "app/detail/GeoText.h"

#include "engine/GeoCodeUtility.h"
#include "platform/base/Format.h"

std::u16string FormatGeoText(double latitude, double longitude) {
    // DetailView relies on the empty text to disable its navigation and map buttons.
    if (latitude == 0 && longitude == 0)
        return {};
    GeoCode_DMS position{};
    CGeoCodeUtility::GeoCodeToDMS({.longitude = longitude, .latitude = latitude}, &position);
    const auto& [ns, ew] = position;
    return Format(u"%u°%u'%u\"%c, %u°%u'%u\"%c", ns.degrees, ns.minutes, UINT(ns.seconds),
                  ns.hemisphere == GEO_NORTH ? u'N' : u'S', ew.degrees, ew.minutes, UINT(ew.seconds),
                  ew.hemisphere == GEO_EAST ? u'E' : u'W');
}
