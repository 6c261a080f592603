/*
 * Checks the conversions between decimal angles and degrees, minutes and seconds, the clamping of
 * typed parts, and the text made of a position. Angles are split through ToDMS; the round trip
 * then sends the parts through AdjustDMS and DMSToGeoCode and compares the ends. The tests share
 * no state.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/GeoCodeUtility.h"
#include "engine/VestigaItem.h"
#include "platform/base/Text.h"

namespace {

// Takes the latitude first, while GeoCode's braces take the longitude first, so the arguments swap
// places here.
GeoCode_DMS ToDMS(double latitude, double longitude) {
    GeoCode_DMS result{};
    CGeoCodeUtility::GeoCodeToDMS({longitude, latitude}, &result);
    return result;
}

TEST(GeoCode, SplitsAnyNumberIntoDegreesMinutesAndSeconds) {
    // The largest float below 60. As a double, 10.7 lies a hair under 42 minutes, and its seconds
    // would round up to 60 as a float, so they are held just below.
    const float almostAMinute = std::nextafter(60.0f, 0.0f);
    const struct {
        double angle;
        GeoCode_DMS::Part part;
    } cases[] = {
        {0, {GEO_NORTH, 0, 0, 0}},
        {-0.5, {GEO_SOUTH, 0, 30, 0}},
        {48.1375, {GEO_NORTH, 48, 8, 15}},
        {10.7, {GEO_NORTH, 10, 41, almostAMinute}},
        {12.9999999999, {GEO_NORTH, 12, 59, almostAMinute}},
        {NAN, {GEO_NORTH, 0, 0, 0}},
        {-INFINITY, {GEO_NORTH, 0, 0, 0}},
        {-1e300, {GEO_SOUTH, INT_MAX, 0, 0}},
    };
    for (const auto& [angle, part] : cases)
        EXPECT_EQ(ToDMS(angle, 0).latitude, part) << angle;
    EXPECT_EQ(ToDMS(1, -2.25).longitude, (GeoCode_DMS::Part{GEO_WEST, 2, 15, 0}));
}

TEST(GeoCode, StaysInPlaceOnTheWayThroughTheEditor) {
    for (int tenths = -899; tenths <= 899; ++tenths) {
        // Longitude runs to twice the latitude with the opposite sign: tenths = -899 gives 89.9
        // south and 179.8 east.
        const GeoCode start{.longitude = -tenths / 5.0, .latitude = tenths / 10.0};
        GeoCode_DMS parts = ToDMS(start.latitude, start.longitude);
        CGeoCodeUtility::AdjustDMS(&parts);
        GeoCode end;
        CGeoCodeUtility::DMSToGeoCode(parts, &end);
        ASSERT_NEAR(end.latitude, start.latitude, 1e-8);
        ASSERT_NEAR(end.longitude, start.longitude, 1e-8);
    }
}

TEST(GeoCode, BringsTypedValuesIntoRange) {
    const struct {
        GeoCode_DMS typed, adjusted;
    } cases[] = {
        {{{GEO_SOUTH, 95, 75, 61.5}, {GEO_WEST, 180, 60, 60}}, {{GEO_SOUTH, 89, 59, 59}, {GEO_WEST, 179, 59, 59}}},
        {{{GEO_SOUTH, 0, 0, -3}, {GEO_WEST, 0, 0, 0}}, {{GEO_NORTH, 0, 0, 0}, {GEO_EAST, 0, 0, 0}}},
    };
    for (auto [typed, adjusted] : cases) {
        // Shows first that the comparison can tell the two apart, so that the equality after
        // AdjustDMS means something.
        EXPECT_FALSE(CGeoCodeUtility::IsDMSEqual(typed, adjusted));
        CGeoCodeUtility::AdjustDMS(&typed);
        EXPECT_TRUE(CGeoCodeUtility::IsDMSEqual(typed, adjusted));
    }
}

TEST(VestigaItem, WritesItsPositionInDecimalMinutes) {
    WCHAR text[CVestigaItem::kGeoCodeTextSize];
    CVestigaItem(0, {.latitude = -33.855, .longitude = 151.21}).GetGeoCodeInDMFormat(text);
    EXPECT_EQ(ToUtf8(text), "33°51.3'S, 151°12.6'E");
}

}  // namespace
