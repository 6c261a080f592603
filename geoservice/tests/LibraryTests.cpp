// The library as programs load it, on the real drivers.

#include <dlfcn.h>
#include <gmock/gmock.h>

#include "geoservice/Settings.h"
#include "geoservice/tests/Listeners.h"
#include "platform/base/Format.h"
#include "platform/base/Host.h"
#include "platform/base/Libraries.h"
#include "tests/support/TestGpsd.h"
#include "tests/support/Tools.h"

// Only the type comes from the declaration. The function itself is looked up by name in the loaded
// library, so each use needs a variable called library in scope.
#define EXPORTED(function) GetProcAddressAs<decltype(function)>(library, u"" #function)

namespace {

bool AwaitLevel(DWORD level) {
    return WaitUntil([&] { return ReadSetting(u"GPSSignalStrength") == level; });
}

// Linux lists one directory entry for each thread of the process.
std::ptrdiff_t ThreadsInProcess() {
    return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/task"));
}

class Library : public testing::Test {
protected:
    Library() { host::SetClockSpeed(10); }

    std::string PlaceAt(double longitude, double latitude) {
        WCHAR region[MAX_PATH]{}, town[MAX_PATH]{};
        int regionLength = MAX_PATH, townLength = MAX_PATH;
        const LONG result =
            EXPORTED(gfnGetCityNameByLongLat)(longitude, latitude, region, regionLength, town, townLength);
        return ToUtf8(result == S_OK ? Format(u"%s, %s", town, region) : Format(u"%x", result));
    }

    /// True when that really took it out of memory.
    bool Unload() {
        // The address is taken while the library is still loaded. FreeLibrary's success alone may
        // mean only that one reference was dropped, whereas dladdr gives 0 when no loaded module
        // contains the address.
        const void* const code = GetProcAddressW(library, u"gfnGPS_Init");
        Dl_info info;
        return FreeLibrary(library) && dladdr(code, &info) == 0;
    }

    // Declared before the library handle, so that it is already listening when loading logs the
    // process attach.
    const DebugOutput log;
    const HMODULE library = LoadLibraryW(u"VelmoGeoService.dll");
};

TEST_F(Library, ExportsItsInterfaceAndNothingElse) {
    std::vector<std::string> plain = ExportedNames("VelmoGeoService");
    // The class's exported members carry its name inside their mangled ones and are left out here.
    // The match below then fails on a missing plain function as well as on an extra one.
    std::erase_if(plain, [](const std::string& name) { return name.find("CVelmoGeoService") != name.npos; });
    EXPECT_THAT(plain, testing::UnorderedElementsAre(
                           "fnGetVelmoGeoService", "gfnGPS_Init", "gfnGPS_DeInit", "gfnRegisterGPS_Listener",
                           "gfnUnRegisterGPS_Listener", "gfnNetworkGPS_Init", "gfnNetworkGPS_Deinit",
                           "gfnGetNetworkLongLat", "gfnGetCityNameByLongLat", "gfnGetGPSLongLat",
                           "gfnRegisterNetworkListener", "gfnUnRegisterNetworkListener", "gfnCheckGoogleTOS"));
}

TEST_F(Library, FiveListenersGetTheFixOfARealGpsdAndTheLevelFollowsTheSatellites) {
    TestGpsd gpsd;
    const host::RunLease lease({.gpsd = gpsd.Address()});
    // The daemon's address is handed over first and the daemon then stopped, so the first start
    // finds nobody there and fails.
    gpsd.Stop();
    EXPECT_EQ(EXPORTED(gfnGPS_Init)(TRUE), E_FAIL);
    gpsd.Start();
    // Set before the start, because that is when the interval is chosen. 1000 is the shortest
    // allowed.
    RegistrySetValue(HKEY_LOCAL_MACHINE, kServiceKey, u"GPSStrenthUpdateDuration", DWORD{1000});
    ASSERT_EQ(EXPORTED(gfnGPS_Init)(TRUE), S_OK);

    std::vector<TestListener*> listeners;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(EXPORTED(gfnRegisterGPS_Listener)(listeners.emplace_back(&TestListener::Make()), 1), S_OK);
    EXPECT_EQ(EXPORTED(gfnRegisterGPS_Listener)(&TestListener::Make(), 1), GEO_E_NO_LISTENER_SLOT);

    // No fix is set yet, so the level depends on the elevations alone, by the same rule as with
    // the scripted driver.
    const std::pair<std::vector<int>, DWORD> skies[] = {{{4, 4, 4}, 1}, {{0, 4, 5, 30, 60, 90}, 4}, {{5, 60}, 2}};
    for (const auto& [elevations, level] : skies) {
        gpsd.SetSatellites(elevations);
        EXPECT_TRUE(AwaitLevel(level)) << level;
    }

    gpsd.SetFix(48.137, 11.575);
    EXPECT_TRUE(AwaitLevel(5));
    for (TestListener* listener : listeners) {
        ASSERT_TRUE(listener->AwaitCalls(1));
        EXPECT_THAT(listener->position.Get(),
                    testing::Pair(testing::DoubleNear(48.137, 1e-6), testing::DoubleNear(11.575, 1e-6)));
    }

    // Losing the daemon brings the level to 0. When it returns the level climbs back to 5 without
    // another start, so the reading must reconnect by itself.
    gpsd.Stop();
    EXPECT_TRUE(AwaitLevel(0));
    gpsd.Start();
    EXPECT_TRUE(AwaitLevel(5));
}

TEST_F(Library, GivesThePositionOfTheRunAndNamesPlacesOffline) {
    const host::RunLease lease({.position = {{48.137, 11.575}}});
    ASSERT_EQ(EXPORTED(gfnNetworkGPS_Init)(), S_OK);
    EXPECT_EQ(PlaceAt(11.575, 48.137), "Munich, Bavaria");
    EXPECT_EQ(PlaceAt(-46.636, -23.547), "São Paulo, São Paulo");
    // Longitude comes first, so this point is in the middle of the Atlantic, where no place is
    // found and the error code is given in hexadecimal.
    EXPECT_EQ(PlaceAt(-30, 30), "88000002");

    double longitude = 0, latitude = 0;
    ASSERT_TRUE(WaitUntil([&] { return EXPORTED(gfnGetNetworkLongLat)(&longitude, &latitude) == S_OK; }));
    EXPECT_NEAR(longitude, 11.575, 1e-5);
    EXPECT_NEAR(latitude, 48.137, 1e-5);
}

TEST_F(Library, UnloadingEndsEveryThreadThatCallersLeftRunning) {
    // Counted from inside a thread, because a sanitizer starts one of its own along with the first.
    std::ptrdiff_t threadsBefore = 0;
    // The counting thread is itself in the list, hence the subtraction of 1.
    Thread([&] { threadsBefore = ThreadsInProcess() - 1; }).Join();

    auto& gps = Install<ScriptedGps>(u"GPS0:");
    gps.reading.Set(FixAt(48, 11));
    const host::RunLease lease({.position = {{48, 11}}});
    auto& gpsListener = TestListener::Make();
    auto& networkListener = TestListener::Make();
    EXPORTED(gfnGPS_Init)(TRUE);
    EXPORTED(gfnRegisterGPS_Listener)(&gpsListener, 1);
    EXPORTED(gfnRegisterNetworkListener)(&networkListener);
    EXPORTED(gfnNetworkGPS_Init)();
    ASSERT_TRUE(gpsListener.AwaitCalls(1) && networkListener.AwaitCalls(1));

    // Neither listener has been removed and neither service stopped, so unloading has to end their
    // threads and close the device.
    EXPECT_TRUE(Unload());
    EXPECT_FALSE(gps.IsOpen());
    EXPECT_TRUE(WaitUntil([&] { return ThreadsInProcess() == threadsBefore; }));
    for (const char* reason : {"Process attach", "Thread attach", "Thread detach", "Process detach"})
        EXPECT_TRUE(log.Has(std::string("\"[A:GEO_SER] GeoService, ") + reason + ".(")) << reason;
}

TEST_F(Library, StaysInMemoryForAThreadThatItAbandoned) {
    Install<ScriptedGps>(u"GPS0:").reading.Set(FixAt(48, 11));
    const Event release;
    auto& stuck = TestListener::Make([=](TestListener&) { release.Wait(); });
    EXPORTED(gfnGPS_Init)(FALSE);
    EXPORTED(gfnRegisterGPS_Listener)(&stuck, 1);
    ASSERT_TRUE(WaitUntil([&] { return stuck.begun == 1; }));
    // Removal returns although the callback is still waiting, which leaves its thread abandoned.
    EXPORTED(gfnUnRegisterGPS_Listener)(&stuck);

    // The abandoned thread will return into the library's code, so that code must stay mapped.
    // After the release below it runs to its end there and logs it.
    EXPECT_FALSE(Unload());
    release.Set();
    EXPECT_TRUE(WaitUntil([&] { return log.Has("will terminated"); }));
    EXPECT_EQ(stuck.calls, 1);
}

}  // namespace
