/*
 * Writes a tiny pair of town files, loads them and looks up points around the date line, a pole
 * and the edge of the 50 km reach.
 */
#include <gtest/gtest.h>

#include "platform/location/Gazetteer.h"
#include "tests/support/Sandbox.h"

namespace {

TEST(Gazetteer, FindsTheNearestTownInReachAllRoundTheEarth) {
    WriteHostFile(ScratchPath("admin1Codes.txt"), "AA.01\tEastern Isles\nBB.01\tWestern Isles\n");
    // The broken line must not cost the towns after it. No region is listed for Polar's CC.07, so
    // its region is empty.
    WriteHostFile(ScratchPath("cities15000.txt"),
                  "1\tEast\t\t\t10\t179.95\tP\tPPL\tAA\t\t01\n"
                  "2\tWest\t\t\t10\t-179.6\tP\tPPL\tBB\t\t01\n"
                  "a broken line\n"
                  "3\tPolar\t\t\t89.9\t0\tP\tPPL\tCC\t\t07\n"
                  "4\tEquator\t\t\t0\t30\tP\tPPL\tAA\t\t01\n");
    const Gazetteer gazetteer(ScratchPath(""));

    // At longitude -179.95 East is 0.1 degrees away across the date line and West 0.35. The point
    // at -0.35, 30.35 is 39 km from Equator along each axis, but 55 km in all.
    const struct {
        double latitude, longitude;
        std::string place;
    } cases[] = {
        {10, -179.95, "East, Eastern Isles"},
        {10, -179.7, "West, Western Isles"},
        {89.9, 179, "Polar, "},
        {0.449, 30, "Equator, Eastern Isles"},  // 49.9 km
        {0.451, 30, ""},                        // 50.1 km
        {-0.35, 30.35, ""},                     // near enough by either axis alone
        {0, 0, ""},
    };
    for (const auto& [latitude, longitude, expected] : cases) {
        const auto place = gazetteer.Nearest(latitude, longitude, 50'000);
        EXPECT_EQ(place ? std::string(place->town).append(", ").append(place->region) : "", expected)
            << latitude << ", " << longitude;
    }
}

}  // namespace
