/*
 * Tests the GPS functions against a scripted driver that the fixture installs as GPS0: with a fix
 * ready. A test changes the driver's state, reading or read hook, and then judges the service by
 * its results, the calls its listeners get, the published signal level and the debug log. Events
 * hold callbacks and driver reads at chosen points, and the clock speed decides whether waits run
 * out, so that races and hangs can be staged.
 */
#include <future>
#include <latch>

#include <gmock/gmock.h>

#include "geoservice/Settings.h"
#include "geoservice/gps/CGPSManager.h"
#include "geoservice/tests/Listeners.h"
#include "platform/base/Host.h"

namespace {

constexpr int kOnce = 0;
constexpr int kAlways = 1;

// At the slow speed the first fix, which comes at once, is the only one, and no thread is ever given up on.
constexpr double kFast = 50;
constexpr double kSlow = 0.01;

std::optional<DWORD> PublishedLevel() {
    return ReadSetting(u"GPSSignalStrength");
}

class GpsService : public testing::Test {
protected:
    GpsService() { driver.reading.Set(FixAt(48, 11)); }

    // The position is thrown away. The read matters for its side effect, since in signal mode it
    // publishes the level.
    void ReadOnce() {
        GPS_POSITION position;
        gfnGetGPSLongLat(&position);
    }

    ScriptedGps& driver = Install<ScriptedGps>(u"GPS0:");
    CVelmoGeoService service;
};

TEST_F(GpsService, AStartThatFailsCountsAsNoUse) {
    const std::optional<GPS_DEVICE> unusable[] = {std::nullopt, GPS_DEVICE{SERVICE_STATE_OFF, u"GPS0:"},
                                                  GPS_DEVICE{SERVICE_STATE_ON, u""}};
    for (const auto& state : unusable) {
        driver.state.Set(state);
        EXPECT_EQ(service.fnGPS_Init(), E_FAIL);
    }
    driver.state.Set(GPS_DEVICE{SERVICE_STATE_ON, u"GPS0:"});
    EXPECT_EQ(service.fnGPS_Init(), S_OK);
    service.fnGPS_Deinit();
    // One stop closes the device after three failed starts and one good one. Had a failed start
    // been counted, the device would still be open here.
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(GpsService, TheDeviceStaysOpenForOtherUsesAndForListeners) {
    const DebugOutput log;
    auto& listener = TestListener::Make();
    service.fnGPS_Init();
    // This start counts together with the one through the fixture's service, so the first stop
    // below leaves one use.
    fnGetVelmoGeoService()->fnGPS_Init();
    service.fnGPS_Deinit();
    EXPECT_TRUE(log.Has("\"[A:GEO_SER][GPS] Don't EndGPS since other program is using.-\"\r\n"));

    service.fnRegisterGPS_Listener(&listener, CVelmoGeoService::UPDATE_TIME_ALWAYS);
    service.fnGPS_Deinit();
    EXPECT_TRUE(log.Has("Don't EndGPS since GPS still be used.-"));
    service.fnUnregisterGPS_Listener(&listener);
    // Removing the last listener does not close the device by itself. It takes the further stop
    // below.
    EXPECT_TRUE(driver.IsOpen());

    service.fnGPS_Deinit();
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(GpsService, ASingleReadGivesOnlyAWholeFix) {
    GPS_POSITION position = FixAt(1, 2);
    EXPECT_EQ(gfnGetGPSLongLat(nullptr), E_INVALIDARG);
    EXPECT_EQ(gfnGetGPSLongLat(&position), S_FALSE) << "not started";

    gfnGPS_Init(FALSE);
    // Each mask other than 0 lacks one of the three lowest bits: 3 lacks 4, 5 lacks 2 and 6 lacks
    // 1. Two parts of a fix are therefore not enough.
    for (const DWORD fields : {0u, 3u, 5u, 6u}) {
        driver.reading.Set({.dwValidFields = fields, .dblLatitude = 48});
        EXPECT_EQ(gfnGetGPSLongLat(&position), S_FALSE) << fields;
    }
    driver.reading.Set(FixAt(48, 11));
    driver.onRead.Set([] { return ERROR_NOT_READY; });
    EXPECT_EQ(gfnGetGPSLongLat(&position), S_FALSE);
    // The latitude is still the 1 set at the top, so a failed read leaves the caller's position
    // alone.
    EXPECT_EQ(position.dblLatitude, 1);

    driver.onRead.Set({});
    EXPECT_EQ(gfnGetGPSLongLat(&position), S_OK);
    EXPECT_EQ(position.dblLatitude, 48);
    EXPECT_EQ(PublishedLevel(), 0u) << "plain mode publishes nothing";
    EXPECT_TRUE(driver.requests.empty());
}

TEST_F(GpsService, TheSignalLevelCountsSatellitesFromFiveDegreesUp) {
    gfnGPS_Init(TRUE);
    EXPECT_EQ(driver.requests[0x1076D08], Record(8).Put<DWORD>(0, 4).bytes);
    // The start itself publishes a level, before any read is asked for, and a fix gives the
    // highest, 5.
    EXPECT_EQ(PublishedLevel(), 5u);

    const struct {
        std::vector<DWORD> elevations;
        DWORD level;
    } cases[] = {{{}, 0}, {{4, 4, 4}, 1}, {{5}, 2}, {{5, 6, 7}, 3}, {{0, 4, 5, 30, 60, 90}, 4}, {{5, 60}, 2}};
    // Valid fields of 3 make no fix, so the satellites decide. None in view gives 0, and some in
    // view but all below five degrees give 1. One or two from five degrees up give 2, three give 3
    // and four give 4: of {0, 4, 5, 30, 60, 90} the last four count. Neighbouring cases differ in
    // level, so each needs a new write.
    for (const auto& [elevations, level] : cases) {
        GPS_POSITION reading{.dwValidFields = 3, .dwSatellitesInView = DWORD(elevations.size())};
        std::ranges::copy(elevations, reading.rgdwSatellitesInViewElevation);
        driver.reading.Set(reading);
        ReadOnce();
        EXPECT_EQ(PublishedLevel(), level) << testing::PrintToString(elevations);
    }

    // A count of 40 is larger than the elevation array. If the loop ran on into the azimuths, the
    // two values of 90 would count as high satellites and give 2 instead of 1.
    driver.reading.Set({.dwSatellitesInView = 40, .rgdwSatellitesInViewAzimuth = {90, 90}});
    ReadOnce();
    EXPECT_EQ(PublishedLevel(), 1u) << "only twelve are looked at";
}

TEST_F(GpsService, TheSignalLevelIsWrittenOnlyWhenItChangesAndItsKeyExists) {
    gfnGPS_Init(TRUE);
    // The start has published 5. The same fix gives 5 again, so nothing is written and the 77 put
    // here by hand survives.
    RegistrySetValue(HKEY_LOCAL_MACHINE, kServiceKey, u"GPSSignalStrength", DWORD{77});
    ReadOnce();
    EXPECT_EQ(PublishedLevel(), 77u);

    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kServiceKey);
    // An empty reading changes the level from 5 to 0, which would be written if the key were
    // there. The write must not bring the key back.
    driver.reading.Set({});
    ReadOnce();
    EXPECT_EQ(PublishedLevel(), std::nullopt);
}

TEST_F(GpsService, TheLastStartChoosesTheInterval) {
    CGPSManager manager;
    const struct {
        GpsMode mode;
        std::optional<DWORD> setting;
        DWORD interval;
    } starts[] = {{GpsMode::Signal, {}, 5000},     {GpsMode::Plain, {}, 2000},    {GpsMode::Signal, {}, 2000},
                  {GpsMode::Signal, 500, 1000},    {GpsMode::Signal, 1001, 1001}, {GpsMode::Signal, 9999, 9999},
                  {GpsMode::Signal, 60000, 10000}, {GpsMode::Plain, 60000, 2000}};
    // One manager goes through all the rows, and a setting stays in the registry once written.
    // Signal mode without a setting keeps the present interval: 5000 at first, 2000 after a plain
    // start. With one, it is held between 1000 and 10000, so 500 becomes 1000 and 60000 becomes
    // 10000. Plain mode ignores the setting and takes 2000.
    for (const auto& [mode, setting, interval] : starts) {
        if (setting)
            RegistrySetValue(HKEY_LOCAL_MACHINE, kServiceKey, u"GPSStrenthUpdateDuration", *setting);
        ASSERT_TRUE(manager.OpenGPS(mode));
        EXPECT_EQ(manager.UpdateInterval(), interval);
    }
}

TEST_F(GpsService, AListenerForOneFixWaitsForAValidOneAndThenFreesItsSlot) {
    host::SetClockSpeed(kFast);
    driver.reading.Set({.dwValidFields = 3});
    gfnGPS_Init(FALSE);
    auto& once = TestListener::Make();
    EXPECT_EQ(gfnRegisterGPS_Listener(nullptr, kOnce), E_INVALIDARG);
    EXPECT_EQ(gfnUnRegisterGPS_Listener(nullptr), E_INVALIDARG);
    EXPECT_EQ(gfnRegisterGPS_Listener(&once, kOnce), S_OK);
    EXPECT_EQ(gfnRegisterGPS_Listener(&once, kAlways), S_OK) << "the first mode stays, in one slot";
    // Four more fill the five slots. Had the second registration above taken a slot of its own,
    // the last of these would be refused.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gfnRegisterGPS_Listener(&TestListener::Make(), 7), S_OK);
    ASSERT_TRUE(WaitUntil([&] { return driver.reads > 3; }));
    EXPECT_EQ(once.begun, 0);

    driver.reading.Set(FixAt(48, 11));
    auto& sixth = TestListener::Make();
    // A slot comes free only after the one-time listener has had its fix, so registration is tried
    // until it succeeds.
    ASSERT_TRUE(WaitUntil([&] { return gfnRegisterGPS_Listener(&sixth, kAlways) == S_OK; }));
    // Three calls here give a wrong second call to the one-time listener time to show itself.
    ASSERT_TRUE(sixth.AwaitCalls(3));
    EXPECT_EQ(once.calls, 1);
}

TEST_F(GpsService, AListenerThatCannotBeServedIsRefusedAndHoldsNoSlot) {
    host::SetClockSpeed(kFast);
    gfnGPS_Init(FALSE);
    // Its own thread fails to start, or the one that would read the driver for it.
    for (const int threadsLeft : {0, 1}) {
        auto& refused = TestListener::Make();
        host::LimitThreadStarts(threadsLeft);
        EXPECT_EQ(gfnRegisterGPS_Listener(&refused, kAlways), E_FAIL) << threadsLeft;
        host::LimitThreadStarts(std::nullopt);

        std::vector<TestListener*> served;
        // All five slots must be free for these, which shows that the refused listener holds none.
        for (int i = 0; i < 5; ++i) {
            served.push_back(&TestListener::Make());
            EXPECT_EQ(gfnRegisterGPS_Listener(served.back(), kAlways), S_OK) << threadsLeft;
        }
        EXPECT_TRUE(served.back()->AwaitCalls(1));
        // With every listener gone, the next round has to start the reading thread afresh, which
        // is the start that a limit of 1 makes fail.
        for (TestListener* listener : served)
            gfnUnRegisterGPS_Listener(listener);
        EXPECT_EQ(refused.begun, 0);
    }
}

TEST_F(GpsService, RemovalWaitsForTheCallUnderWayEvenOfAListenerThatRemovedItself) {
    host::SetClockSpeed(kSlow);
    gfnGPS_Init(FALSE);
    for (const bool removesItself : {false, true}) {
        const Event inside, release;
        auto& listener = TestListener::Make([=](TestListener& self) {
            if (removesItself)
                gfnUnRegisterGPS_Listener(&self);
            inside.Set();
            release.Wait();
        });
        gfnRegisterGPS_Listener(&listener, kAlways);
        inside.Wait();

        // The log is opened once the callback is inside, after any removal by the listener itself,
        // so the line awaited below belongs to the second removal.
        const DebugOutput log;
        auto callsAfterRemoval = std::async(std::launch::async, [&] {
            gfnUnRegisterGPS_Listener(&listener);
            return listener.calls.load();
        });
        EXPECT_TRUE(WaitUntil([&] { return log.Has("RemoveGPSListener(0)+."); }));
        release.Set();
        // The count is taken right after removal returns. It is 1 only if removal waited for the
        // callback to finish.
        EXPECT_EQ(callsAfterRemoval.get(), 1);
        EXPECT_TRUE(log.Has("will terminated"));
    }
}

TEST_F(GpsService, TwoListenersMayRemoveEachOther) {
    host::SetClockSpeed(kSlow);
    gfnGPS_Init(FALSE);
    const Event bothRegistered;
    // At the slow speed there is a single fix, so the driver holds it back until both listeners
    // are there to get it.
    driver.onRead.Set([=] { return bothRegistered.Wait(), ERROR_SUCCESS; });

    std::latch bothInside(2);
    TestListener* pair[2];
    for (int i = 0; i < 2; ++i) {
        pair[i] = &TestListener::Make([&, i](TestListener&) {
            // Neither goes on until both are inside their callbacks. Each then removes a listener
            // whose thread is itself busy removing, which would deadlock if both waited without
            // end.
            bothInside.arrive_and_wait();
            gfnUnRegisterGPS_Listener(pair[1 - i]);
        });
        gfnRegisterGPS_Listener(pair[i], kAlways);
    }
    bothRegistered.Set();
    EXPECT_TRUE(pair[0]->AwaitCalls(1) && pair[1]->AwaitCalls(1));
}

TEST_F(GpsService, ThreadsThatHangAreAbandonedAndDisturbNoLaterListener) {
    host::SetClockSpeed(kFast);
    const DebugOutput log;
    // The release event is reset by hand, because one Set must let through both the stuck listener
    // and the hanging read.
    const Event release(Event::ManualReset), driverHangs;
    auto& stuck = TestListener::Make([=](TestListener&) { release.Wait(); });
    gfnGPS_Init(FALSE);
    gfnRegisterGPS_Listener(&stuck, kOnce);
    ASSERT_TRUE(WaitUntil([&] { return stuck.begun == 1; }));
    driver.onRead.Set([=] { return driverHangs.Set(), release.Wait(), ERROR_SUCCESS; });
    // From here the listener's thread and the reading thread both hang, so the removal below has
    // to give up on each of them.
    driverHangs.Wait();

    EXPECT_EQ(gfnUnRegisterGPS_Listener(&stuck), S_OK);
    EXPECT_TRUE(log.Has("Force terminate Listener Thread, GPS_Listeners[0]"));
    EXPECT_TRUE(log.Has("Force Close GPS Update Thread(0)."));
    gfnGPS_DeInit();

    driver.onRead.Set({});
    auto& next = TestListener::Make();
    gfnGPS_Init(FALSE);
    gfnRegisterGPS_Listener(&next, kAlways);
    // The abandoned threads wake while the new listener is being served. Three further calls to it
    // show that their return does not stop its updates, and the old listener is not called again.
    release.Set();
    ASSERT_TRUE(stuck.AwaitCalls(1));
    EXPECT_TRUE(next.AwaitCalls(next.calls + 3));
    EXPECT_EQ(stuck.begun, 1);
}

TEST_F(GpsService, CallersOnManyThreadsAreNeverCalledAfterTheirRemoval) {
    host::SetClockSpeed(kSlow);
    std::vector<std::jthread> callers;
    // Five callers match the five slots, so no registration is refused for want of room. The
    // remainders mix both GPS modes and both listener modes.
    for (int i = 0; i < 5; ++i) {
        callers.emplace_back([i] {
            for (int round = 0; round < 40; ++round) {
                // A late call would land in freed memory, under the eyes of the sanitizers.
                const auto listener = std::make_unique<TestListener>(nullptr);
                GPS_POSITION position;
                EXPECT_EQ(gfnGPS_Init(i % 2), S_OK);
                EXPECT_EQ(gfnRegisterGPS_Listener(listener.get(), round % 2), S_OK);
                EXPECT_EQ(gfnGetGPSLongLat(&position), S_OK);
                // The result is ignored, because a one-time listener may have given up its slot
                // already.
                gfnUnRegisterGPS_Listener(listener.get());
                EXPECT_EQ(listener->begun, listener->calls);
                gfnGPS_DeInit();
            }
        });
    }
    // Clearing the vector joins the threads. Starts and stops balance by then, so the device must
    // be closed.
    callers.clear();
    EXPECT_FALSE(driver.IsOpen());
}

}  // namespace
