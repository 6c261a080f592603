#include <latch>

#include <gmock/gmock.h>

#include "geoservice/cll/CLLLocationManager.h"
#include "geoservice/tests/ScriptedDrivers.h"
#include "platform/base/Format.h"
#include "platform/base/Host.h"

namespace {

using Driver = ScriptedLocationDriver;
using testing::UnorderedElementsAre;

constexpr double kMetresPerDegree = 111173.95;
constexpr int kAnHour = 3'600'000;

CLLLocation MetresNorth(double metres) {
    return {.latitude = metres / kMetresPerDegree};
}

/// Writes down what it is told.
struct Witness final : CLLLocationListener {
    void OnLocationChanged(CLLLocation location) override {
        Note(Format(u"%.0f m", location.latitude * kMetresPerDegree));
    }
    void OnProviderDisabled(const std::u16string& provider) override { Note(provider + u" off"); }
    void OnProviderEnabled(const std::u16string& provider) override { Note(provider + u" on"); }
    void OnProximityAlert(int id, ProximityState state) override { Note(Format(u"alert %d: %d", id, state)); }

    void Note(std::u16string_view event) {
        if (action)
            action();
        events.Change([&](auto& all) { all.push_back(ToUtf8(event)); });
    }
    bool Await(std::size_t count) const {
        return WaitUntil([&] { return events.Get().size() >= count; });
    }

    std::function<void()> action;
    Shared<std::vector<std::string>> events;
};

class LocationManager : public testing::Test {
protected:
    LocationManager() { host::SetClockSpeed(500); }

    /// Answers the first provider.
    CLLLocationProvider& Start(const std::vector<Driver::Provider>& providers = {{u"network"}}) {
        driver.Answer(0, Driver::ProviderList(providers));
        manager = GetLocationManager();
        return *manager->GetAllProviders().front();
    }

    void Poll(const Record& reply, DWORD code = Driver::kFirstPollCode) {
        driver.Answer(code, reply);
        ASSERT_TRUE(driver.AwaitPoll(code));
    }

    Driver& driver = Install<Driver>(u"CLL0:");
    Witness witness;
    std::shared_ptr<CLLLocationManager> manager;
};

TEST(Distance, UsesTheClientsOwnScale) {
    EXPECT_EQ(GreatCircleDistance(48, 11, 48, 11), 0);
    EXPECT_NEAR(GreatCircleDistance(0, 0, 0, 1), kMetresPerDegree, 0.01);
    EXPECT_NEAR(GreatCircleDistance(48.137, 11.575, 52.52, 13.405), 504'300, 200);
}

TEST_F(LocationManager, IsSharedUntilTheLastReleaseAndPollsOnlyProvidersWithListeners) {
    auto& network = Start({{u"network"}, {u"gps"}});
    manager->RequestLocationUpdates(network, 0, 0, witness);
    EXPECT_EQ(GetLocationManager(), manager);
    ASSERT_TRUE(driver.AwaitPoll());
    EXPECT_EQ(driver.Requests(Driver::kFirstPollCode + 1), 0);

    ReleaseLocationManager(manager);
    EXPECT_FALSE(GetLocationManager()->GetProvider(u"network")->HasListeners());
    EXPECT_EQ(driver.Requests(0), 2);
}

TEST_F(LocationManager, ChoosesAmongProvidersByCriteria) {
    Start({{u"dear", 5, 9, 1, {4, 5, 6}},
           {u"dearer", 1, 9, 2, {4, 5}},
           {u"coarse", 900, 1, 0, {6}},
           {u"hungry", 50, 3},
           {u"frugal", 50, 2},
           {u"off", 10, 1}});
    manager->GetProvider(u"off")->SetEnabled(false);

    using enum ProviderFilter;
    const struct {
        CLLCriteria criteria;
        ProviderFilter filter;
        std::size_t count;
        std::string best;
    } cases[] = {
        {{.accuracy = 900}, All, 6, "off"},
        {{.accuracy = 900}, EnabledOnly, 5, "frugal"},
        {{.accuracy = 900, .power = 3}, All, 3, "hungry"},
        {{.accuracy = 5}, All, 2, "dear"},
        {{.accuracy = 900, .requiresFeature6 = true}, All, 2, "coarse"},
        {{900, 0, true, true, true}, All, 1, "dear"},
        {{.accuracy = 0}, All, 0, ""},
    };
    for (const auto& [criteria, filter, count, best] : cases) {
        const CLLLocationProvider* const found = manager->GetBestProvider(criteria, filter);
        EXPECT_EQ(found ? ToUtf8(found->GetName()) : "", best);
        EXPECT_EQ(manager->GetProvidersByCriteria(criteria, filter).size(), count) << best;
    }
}

TEST_F(LocationManager, EachKindOfReplyLeavesItsStatus) {
    auto& provider = Start({{.name = u"network", .features = {2}}});
    provider.AddListener(0, 0, witness);
    const struct {
        Record reply;
        int outcome, availability;
        bool enabled;
    } polls[] = {
        {Record(87), 0, 2, true},
        {Driver::PollReply(5).Put<DWORD>(0, 2), 4, 2, true},
        {Driver::PollReply(4), 1, 3, true},
        {Driver::PollReply(5), 1, 2, false},
        {Driver::PollReply(9), 1, 2, false},
        {Driver::PollReply(1, 0), 0, 2, true},
        {Driver::PollReply(6), 1, 2, false},
    };
    for (const auto& [reply, outcome, availability, enabled] : polls) {
        Poll(reply);
        EXPECT_EQ(provider.GetStatusExtras(), (CLLExtras{{1, outcome}, {3, 0}, {4, 0}, {2, availability}}));
        EXPECT_EQ(provider.IsEnabled(), enabled);
    }
    manager->RemoveUpdates(witness);
    EXPECT_THAT(witness.events.Get(), UnorderedElementsAre("network off", "network on", "111174 m", "network off"));
}

TEST_F(LocationManager, ALocationsExtrasFollowItsProvider) {
    Start({{u"network"}, {u"gps"}, {u"cellid"}, {u"wifi"}, {.name = u"other", .features = {2}}});
    const CLLExtras expected[] = {{{6, 11}, {5, 6}, {6, 10}, {1, 0}},
                                  {{6, 10}, {5, 5}, {4, 42}, {1, 0}},
                                  {{6, 11}, {5, 7}, {1, 0}},
                                  {{6, 10}, {5, 8}, {1, 0}},
                                  {{6, 11}, {1, 0}, {2, 2}}};
    const auto providers = manager->GetAllProviders();
    for (DWORD i = 0; i < providers.size(); ++i) {
        providers[i]->ApplyPoll(Driver::PollReply(1, 2).Put<BYTE>(20, i % 2).Put<DWORD>(28, 42).Get<cll::PollReply>(0));
        EXPECT_EQ(manager->GetLastKnownLocation(providers[i]->GetName()).value().extras, expected[i]) << i;
    }
    EXPECT_EQ(providers[1]->GetStatusExtras(), (CLLExtras{{1, 0}, {3, 0}, {4, 42}}));
}

TEST_F(LocationManager, AListenerHearsOnlyOfMovesFarAndLateEnough) {
    auto& provider = Start();
    provider.SetLocation(MetresNorth(1000));
    EXPECT_FALSE(provider.AddListener(-1, 0, witness));
    EXPECT_FALSE(provider.AddListener(0, -1, witness));

    const struct {
        int milliseconds;
        float metres;
        std::vector<std::string> events;
    } cases[] = {{0, 0, {"1000 m", "1050 m", "1110 m", "1120 m"}},
                 {0, 100, {"1000 m", "1110 m"}},
                 {kAnHour, 0, {"1000 m"}},
                 {kAnHour, 1, {}}};
    Witness witnesses[std::size(cases)];
    for (std::size_t i = 0; i < std::size(cases); ++i)
        provider.AddListener(cases[i].milliseconds, cases[i].metres, witnesses[i]);
    for (const double metres : {1000, 1050, 1110, 1110, 1120})
        provider.SetLocation(MetresNorth(metres));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        manager->RemoveUpdates(witnesses[i]);
        EXPECT_THAT(witnesses[i].events.Get(), testing::UnorderedElementsAreArray(cases[i].events));
    }
}

TEST_F(LocationManager, AListenerMayRemoveItselfFromSeveralCallsAtOnce) {
    auto& provider = Start();
    std::latch bothInside(2);
    witness.action = [&] {
        bothInside.arrive_and_wait();
        manager->RemoveUpdates(witness);
    };
    provider.AddListener(0, 0, witness);
    provider.AddListener(0, 0, witness);
    provider.SetLocation(MetresNorth(10));
    ASSERT_TRUE(witness.Await(2));
    EXPECT_FALSE(provider.HasListeners());
}

TEST_F(LocationManager, AListenerMayReleaseItFromInsideItsCall) {
    Start().AddListener(0, 0, witness);
    witness.action = [&] { ReleaseLocationManager(manager); };
    driver.Answer(Driver::kFirstPollCode, Driver::PollReply(1, 0));
    EXPECT_TRUE(witness.Await(1));
}

TEST_F(LocationManager, AlertsReportEachCrossingUntilTheyExpireOrAreRemoved) {
    auto& provider = Start({{.name = u"network", .accuracy = 50}});
    provider.SetLocation(MetresNorth(149));
    const auto add = [&](std::int64_t expiration) {
        return manager->AddProximityAlert(0, 0, 100, expiration, witness);
    };
    add(0);
    add(kAnHour);
    add(-1);
    const int removed = add(INT64_MAX);
    ASSERT_TRUE(witness.Await(3));

    manager->RemoveProximityAlert(witness, removed);
    provider.SetLocation(MetresNorth(151));
    ASSERT_TRUE(witness.Await(5));
    ReleaseLocationManager(manager);
    EXPECT_THAT(witness.events.Get(),
                UnorderedElementsAre("alert 2: 0", "alert 3: 0", "alert 4: 0", "alert 2: 1", "alert 3: 1"));
}

}  // namespace
