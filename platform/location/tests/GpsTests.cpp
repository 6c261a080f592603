/*
 * Runs the public GPS calls against a test gpsd, from the first report through a lost fix to a
 * daemon that goes away and returns. Reports arrive on the receiver's own thread, so the tests
 * poll until the expected fields are valid and only then look at the values.
 */
#include <gmock/gmock.h>

#include "platform/base/Errors.h"
#include "platform/location/Gps.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestGpsd.h"

namespace {

// One hour in milliseconds, far longer than a test should take.
constexpr DWORD kAnyAge = 3'600'000;

class Gps : public testing::Test {
protected:
    // Waits for exactly these fields, no more and no fewer. The last record read stays in position
    // for the checks that follow.
    bool Reads(DWORD validFields, DWORD maximumAge = kAnyAge) {
        return WaitUntil([&] {
            EXPECT_EQ(GPSGetPosition(device, position, maximumAge), ERROR_SUCCESS);
            return position.dwValidFields == validFields;
        });
    }

    static constexpr DWORD kFix = GPS_VALID_UTC_TIME | GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;

    // The order matters: the lease needs gpsd's address, and opening the device needs the lease.
    // Destruction runs the other way, so the device handle goes first.
    TestGpsd gpsd;
    const host::RunLease lease{{.gpsd = gpsd.Address()}};
    const HGPS device = GPSOpenDevice();
    GPS_POSITION position;
};

TEST_F(Gps, ReportsPositionTimeAndAsManySatellitesAsFit) {
    const FILETIME before = GetSystemTimeAsFileTime();
    // Fourteen satellites for twelve places: the last two, at 13 and 14 degrees, are left out.
    gpsd.SetSatellites({0, 4, 5, 30, 60, 90, 7, 8, 9, 10, 11, 12, 13, 14});
    ASSERT_TRUE(Reads(GPS_VALID_SATELLITES_IN_VIEW));
    EXPECT_EQ(position.dwSatellitesInView, GPS_MAX_SATELLITES);
    EXPECT_THAT(position.rgdwSatellitesInViewElevation, testing::ElementsAre(0, 4, 5, 30, 60, 90, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(position.rgdwSatellitesInViewPRNs[2], 3u);
    EXPECT_EQ(position.rgdwSatellitesInViewAzimuth[2], 30u);
    EXPECT_EQ(position.rgdwSatellitesInViewSignalToNoiseRatio[2], 40u);

    gpsd.SetFix(-33.4489, -70.6693);
    ASSERT_TRUE(Reads(kFix | GPS_VALID_SATELLITES_IN_VIEW));
    EXPECT_NEAR(position.dblLatitude, -33.4489, 1e-6);
    EXPECT_NEAR(position.dblLongitude, -70.6693, 1e-6);
    const std::uint64_t time = SystemTimeToFileTime(position.stUTCTime).value().Count();
    EXPECT_GE(time, before.Count() - 1000 * FILETIME::kPerMillisecond);
    EXPECT_LE(time, GetSystemTimeAsFileTime().Count());
}

TEST_F(Gps, ALostFixServesOnlyUpToTheMaximumAge) {
    gpsd.SetFix(48.137, 11.575);
    ASSERT_TRUE(Reads(kFix));
    gpsd.LoseFix();
    // The receiver keeps the lost fix, so it is gone for a limit of 200 ms once that time has
    // passed, yet still there for an hour's.
    EXPECT_TRUE(Reads(0, 200));
    EXPECT_TRUE(Reads(kFix));
}

TEST_F(Gps, IsOffWhileGpsdIsAwayAndResumesWhenItIsBack) {
    gpsd.SetFix(48.137, 11.575);
    ASSERT_TRUE(Reads(kFix));
    EXPECT_EQ(GPSGetDeviceState()->dwServiceState, SERVICE_STATE_ON);

    gpsd.Stop();
    // Unlike a lost fix, a lost connection clears the records, so even the longest age finds
    // nothing.
    EXPECT_TRUE(Reads(0));
    EXPECT_EQ(GPSGetDeviceState()->dwServiceState, SERVICE_STATE_OFF);

    gpsd.SetFix(52.5, 13.4);
    gpsd.Start();
    ASSERT_TRUE(Reads(kFix));
    EXPECT_NEAR(position.dblLatitude, 52.5, 1e-6);
}

}  // namespace
