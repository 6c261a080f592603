#include <cmath>

#include <gmock/gmock.h>

#include "geoservice/Settings.h"
#include "geoservice/tests/Listeners.h"
#include "platform/base/Format.h"
#include "platform/base/Host.h"

namespace {

using Driver = ScriptedLocationDriver;

constexpr std::u16string_view kProgram = u"geoservice_tests.exe";
constexpr DWORD kGeocode = 5;

struct Address {
    std::u16string adminArea, locality;
    double latitude = 0;
};

Record Addresses(const std::vector<Address>& addresses) {
    Record reply(27664);
    reply.Put<LONG>(12, LONG(addresses.size()));
    std::size_t at = 16;
    for (const auto& [adminArea, locality, latitude] : addresses) {
        reply.Put<BYTE>(at, 1).Put(at + 8, latitude).PutText(at + 1056, adminArea).PutText(at + 1216, locality);
        at += 1728;
    }
    return reply;
}

/// Looks up 0,0 into buffers of exactly these sizes, which hold "?". Answers "result admin/length locality/length".
std::string LookUp(int adminLen = 20, std::optional<int> localityRoom = 20) {
    int localityLen = localityRoom.value_or(20);
    std::vector<WCHAR> admin(adminLen), locality(std::max(localityLen, 1));
    admin[0] = locality[0] = u'?';
    const LONG result =
        gfnGetCityNameByLongLat(0, 0, admin.data(), adminLen, localityRoom ? locality.data() : nullptr, localityLen);
    return ToUtf8(Format(u"%x %s/%d %s/%d", result, FieldText(admin), adminLen, FieldText(locality), localityLen));
}

void Set(std::u16string_view key, std::u16string_view name, DWORD value) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, key, name, value);
}

class NetworkService : public testing::Test {
protected:
    NetworkService() {
        host::SetClockSpeed(500);
        driver.Answer(0, Driver::ProviderList({{u"network"}}));
        driver.Answer(kGeocode, Addresses({{u"Bavaria", u"Munich"}}));
    }

    LONG Position() { return gfnGetNetworkLongLat(&longitude, &latitude); }

    Driver& driver = Install<Driver>(u"CLL0:");
    double longitude = 0, latitude = 0;
};

TEST_F(NetworkService, RefusesUnsoundArgumentsWithoutAskingTheDriver) {
    gfnNetworkGPS_Init();
    WCHAR text[20];
    const struct {
        double longitude, latitude;
        WCHAR* admin;
        int adminLen, localityLen;
        LONG result = E_INVALIDARG;
    } cases[] = {{180, 0, text, 20, 20}, {-180, 0, text, 20, 20},
                 {0, 90, text, 20, 20},  {0, -90, text, 20, 20},
                 {NAN, 0, text, 20, 20}, {0, 0, nullptr, 20, 20},
                 {0, 0, text, 0, 20},    {0, 0, text, -1, 20},
                 {0, 0, text, 20, -1},   {179.999999, -89.999999, text, 20, 20, S_OK}};
    for (auto c : cases) {
        EXPECT_EQ(CVelmoGeoService().fnGetCityNameByLongLat(c.longitude, c.latitude, c.admin, c.adminLen, text,
                                                            c.localityLen),
                  c.result);
        EXPECT_EQ(gfnGetCityNameByLongLat(c.longitude, c.latitude, c.admin, c.adminLen, text, c.localityLen), c.result);
    }
    EXPECT_EQ(driver.Requests(kGeocode), 2);
    EXPECT_EQ(gfnGetNetworkLongLat(nullptr, &latitude), E_INVALIDARG);
    EXPECT_EQ(gfnGetNetworkLongLat(&longitude, nullptr), E_INVALIDARG);
}

TEST_F(NetworkService, CopiesTheFirstNamesThatThereAreAndReportsTheirFullLengths) {
    gfnNetworkGPS_Init();
    const struct {
        std::vector<Address> addresses;
        int adminLen;
        std::optional<int> localityLen;
        std::string outcome;
    } cases[] = {
        {{{u"Bavaria", u"Munich"}, {u"Hesse", u"Kassel"}}, 8, 7, "0 Bavaria/7 Munich/6"},
        {{{u"Bavaria", u"Munich"}}, 7, 1, "0 Bavari/7 /6"},
        {{{u"Bavaria", u"Munich"}}, 20, 0, "0 Bavaria/7 ?/6"},
        {{{u"Bavaria", u"Munich"}}, 20, {}, "0 Bavaria/7 ?/20"},
        {{{u"", u""}, {u"", u"Munich"}}, 20, 20, "0 ?/0 Munich/6"},
        {{{u"", u"Munich"}}, 20, {}, "88000002 ?/0 ?/20"},
        {{{u"", u""}}, 20, 20, "88000002 ?/0 ?/0"},
        {{}, 20, 20, "88000002 ?/20 ?/20"},
    };
    for (const auto& [addresses, adminLen, localityLen, outcome] : cases) {
        driver.Answer(kGeocode, Addresses(addresses));
        EXPECT_EQ(LookUp(adminLen, localityLen), outcome);
    }
}

TEST_F(NetworkService, RefusesAFarAddressOnlyWhenToldTo) {
    constexpr double kDegreesPerMetre = 1 / 111173.95;
    const auto addressAt = [&](double metres) {
        driver.Answer(kGeocode, Addresses({{u"A", u"B", metres * kDegreesPerMetre}, {u"C", u"D"}}));
        return LookUp();
    };
    gfnNetworkGPS_Init();
    EXPECT_EQ(addressAt(40'000), "0 A/1 B/1");
    EXPECT_EQ(driver.LastRequest(kGeocode).Get<DWORD>(24), 5000u);

    Set(kServiceKey, u"IgnoreInaccuracyLocName", 1);
    Set(kServiceKey, u"TimeOut4GetCityName", 123);
    gfnNetworkGPS_Init();
    EXPECT_EQ(addressAt(999.9), "0 A/1 B/1");
    EXPECT_EQ(addressAt(1000.1), "8800000b ?/20 ?/20");
    EXPECT_EQ(driver.LastRequest(kGeocode).Get<DWORD>(24), 123u);
}

TEST_F(NetworkService, NeedsADataConnectionOrABearerForOne) {
    Set(u"System\\State\\Connections", u"Count", 0);
    const DebugOutput log;
    EXPECT_EQ(gfnNetworkGPS_Init(), S_OK);
    EXPECT_FALSE(log.Has("RequestLocationUpdates_Network"));
    EXPECT_THAT(LookUp(), testing::StartsWith("88000002"));

    const std::pair<DWORD, bool> bearers[] = {{1, false}, {8, true}, {9, true}, {10, false}, {16, false}, {17, true}};
    for (const auto& [value, available] : bearers) {
        Set(u"System\\State\\Phone", u"Cellular System Available", value);
        EXPECT_EQ(LookUp().starts_with("0 "), available) << value;
    }
}

TEST_F(NetworkService, WithoutANetworkProviderTheStartFailsAndLeavesNothingBehind) {
    driver.Answer(0, Driver::ProviderList({{u"gps"}}));
    EXPECT_EQ(gfnNetworkGPS_Init(), E_FAIL);
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);
    EXPECT_THAT(LookUp(), testing::StartsWith("88000001"));
}

TEST_F(NetworkService, AStartThatCannotPollFailsAndLeavesNothingBehind) {
    auto& listener = TestListener::Make();
    gfnRegisterNetworkListener(&listener);
    host::LimitThreadStarts(0);
    EXPECT_EQ(gfnNetworkGPS_Init(), E_FAIL);
    host::LimitThreadStarts(std::nullopt);
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);

    ASSERT_EQ(gfnNetworkGPS_Init(), S_OK);
    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(48.5, 11.25));
    EXPECT_TRUE(listener.AwaitCalls(1));
    gfnUnRegisterNetworkListener();
}

TEST_F(NetworkService, WithoutADriverEveryRequestFails) {
    RegisterDevice(u"CLL0:", nullptr);
    EXPECT_EQ(gfnNetworkGPS_Init(), E_FAIL);
}

TEST_F(NetworkService, OnlyAReturningProgramWithoutPermissionIsDenied) {
    const auto permit = [](DWORD value) {
        Set(Format(u"SOFTWARE\\Google\\cll\\permission list\\%s", kProgram), kProgram, value);
    };
    const auto start = [] { return gfnNetworkGPS_Deinit(), gfnNetworkGPS_Init(); };

    Set(kServiceKey, u"DontShowAgreement", 1);
    EXPECT_EQ(start(), S_OK);
    EXPECT_EQ(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\VelmoGeoservice\\Used list", kProgram), 1u);

    EXPECT_EQ(start(), E_FAIL);
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);
    EXPECT_THAT(LookUp(), testing::StartsWith("88000001"));

    permit(1);
    EXPECT_EQ(start(), S_OK);
    EXPECT_FALSE(gfnCheckGoogleTOS());
    Set(u"SOFTWARE\\Google\\cll", u"tos accepted", 1);
    EXPECT_TRUE(gfnCheckGoogleTOS());

    permit(0);
    EXPECT_FALSE(gfnCheckGoogleTOS());
    EXPECT_EQ(Position(), GEO_E_NOT_INIT) << "the check applies the rule to a running service as well";

    Set(kServiceKey, u"DontShowAgreement", 0);
    EXPECT_EQ(start(), S_OK);
}

TEST_F(NetworkService, ThePositionComesWithAPollAndReachesTheFirstListenerUntilItIsRemoved) {
    auto& listener = TestListener::Make();
    EXPECT_EQ(gfnRegisterNetworkListener(&listener), S_OK);
    EXPECT_EQ(gfnRegisterNetworkListener(&TestListener::Make()), E_FAIL);
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);
    gfnNetworkGPS_Init();
    EXPECT_EQ(Position(), GEO_E_FAILED);

    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(48.5, 11.25));
    ASSERT_TRUE(listener.AwaitCalls(1));
    EXPECT_EQ(listener.position.Get(), std::pair(48.5, 11.25));
    EXPECT_EQ(Position(), S_OK);
    EXPECT_EQ(std::pair(latitude, longitude), std::pair(48.5, 11.25));

    gfnUnRegisterNetworkListener();
    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(50, 10));
    ASSERT_TRUE(driver.AwaitPoll());
    gfnNetworkGPS_Deinit();
    EXPECT_EQ(listener.begun, 1);
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);
}

TEST_F(NetworkService, TheListenerMayEndEverythingFromInsideItsCall) {
    auto& listener = TestListener::Make([](TestListener&) {
        gfnUnRegisterNetworkListener();
        gfnNetworkGPS_Deinit();
    });
    gfnRegisterNetworkListener(&listener);
    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(48, 11));
    gfnNetworkGPS_Init();
    ASSERT_TRUE(listener.AwaitCalls(1));
    EXPECT_EQ(Position(), GEO_E_NOT_INIT);
}

TEST_F(NetworkService, MayBeStoppedAndStartedWhileAnotherThreadAsks) {
    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(48, 11));
    const std::jthread asker([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            EXPECT_THAT(LookUp(), testing::AnyOf("0 Bavaria/7 Munich/6", "88000001 ?/20 ?/20"));
            Position();
        }
    });
    for (int round = 0; round < 10; ++round) {
        EXPECT_EQ(gfnNetworkGPS_Init(), S_OK);
        ASSERT_TRUE(driver.AwaitPoll());
        gfnNetworkGPS_Deinit();
    }
}

}  // namespace
