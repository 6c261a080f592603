#include <cstdlib>

#include <gmock/gmock.h>

#include "geoservice/cll/CLLGeocoder.h"
#include "geoservice/cll/CLLLocationManager.h"
#include "geoservice/tests/ScriptedDrivers.h"

namespace {

using Driver = ScriptedLocationDriver;
using testing::ElementsAre;

class Protocol : public testing::Test {
protected:
    std::optional<std::vector<CLLAddress>> Geocode() { return CLLGeocoder().GetFromLocation(48.5, -11.25, 2, 700); }

    Driver& driver = Install<Driver>(u"CLL0:");
};

TEST_F(Protocol, RequestsAreExactToTheByte) {
    setenv("LC_ALL", "de_DE.UTF-8", true);
    const auto header = [](DWORD size) { return Record(size).Put<DWORD>(0, 3).Put(4, size); };

    EXPECT_EQ(Geocode(), std::nullopt);
    Record geocode = header(180).Put(8, 48.5f).Put(12, -11.25f).Put<LONG>(20, 2).Put<DWORD>(24, 700);
    EXPECT_EQ(driver.LastRequest(5), geocode.PutText(28, u"de_DE").PutText(52, u"geoservice_tests.exe"));

    EXPECT_TRUE(GetLocationManager()->GetAllProviders().empty());
    EXPECT_EQ(driver.LastRequest(0), header(140).PutText(12, u"geoservice_tests.exe"));

    CLLDevice::Get()->Poll(77, std::u16string(70, u'x'));
    EXPECT_EQ(driver.LastRequest(77), header(140).PutText(12, std::u16string(64, u'x')));
}

TEST_F(Protocol, CountsAreHeldToWhatTheReplyHasRoomFor) {
    const struct {
        LONG count;
        std::size_t providers, addresses;
    } cases[] = {{-1, 0, 0}, {0, 0, 0}, {9, 8, 9}, {0x7FFFFFFF, 8, 16}};
    for (const auto& [count, providers, addresses] : cases) {
        driver.Answer(0, Record(460).Put(8, count));
        driver.Answer(5, Record(27664).Put(12, count));
        EXPECT_EQ(GetLocationManager()->GetAllProviders().size(), providers);
        EXPECT_EQ(Geocode().value().size(), addresses);
    }
}

TEST_F(Protocol, TextsThatFillTheirFieldsEndThere) {
    const auto full = [](std::size_t units, WCHAR letter) { return std::u16string(units, letter); };
    Record reply(27664);
    reply.Put<LONG>(12, 1).Put(16 + 8, 1.5).Put<BYTE>(16 + 16, 1).Put(16 + 24, 2.5);
    reply.PutText(16 + 32, u"first").PutText(16 + 32 + 7 * 128, full(64, u'z'));
    reply.PutText(16 + 1056, full(16, u'a') + full(48, u'b') + full(16, u'c') + full(64, u'd') + full(192, u'e'));
    driver.Answer(5, reply.PutText(16 + 1728, u"next record"));

    const CLLAddress address = Geocode().value().at(0);
    EXPECT_EQ(address.latitude, std::nullopt);
    EXPECT_EQ(address.longitude, 2.5);
    EXPECT_THAT(address.lines, ElementsAre(u"first", full(64, u'z')));
    EXPECT_EQ(address.adminArea, full(16, u'a'));
    EXPECT_EQ(address.locale, full(16, u'c'));
    EXPECT_EQ(address.locality, full(64, u'd'));
    ASSERT_EQ(address.otherTexts.size(), 8u);
    EXPECT_EQ(address.otherTexts.front(), full(16, u'b'));
    EXPECT_EQ(address.otherTexts.back(), full(128, u'e'));

    driver.Answer(0, Driver::ProviderList({{full(16, u'p'), 0x41414141}}));
    EXPECT_TRUE(GetLocationManager()->GetProvider(full(16, u'p')));
}

TEST_F(Protocol, ALocationHoldsOnlyWhatItsFlagsVouchFor) {
    Record reply = Driver::PollReply(48.5, 11.25);
    reply.Put<DWORD>(12, 1).Put<LONG>(16, -5).Put(52, 520.f).Put<LONG>(60, 3).Put<LONG>(76, 150);
    const auto read = [&] {
        driver.Answer(77, reply);
        return ToLocation(CLLDevice::Get()->Poll(77, u"").value().location);
    };

    CLLLocation location = read();
    EXPECT_EQ(location.provider, u"network");
    EXPECT_EQ(location.time, 11'644'473'599'995);
    EXPECT_EQ(std::pair(location.latitude, location.longitude), std::pair(48.5, 11.25));
    EXPECT_FALSE(location.altitude || location.speed || location.accuracy);
    EXPECT_EQ(location.GetAccuracy(), -1);

    reply.Put<DWORD>(12, 4).Put<BYTE>(32, 0).Put<BYTE>(48, 1).Put<BYTE>(56, 1).Put<BYTE>(72, 1);
    location = read();
    EXPECT_EQ(location.provider, u"");
    EXPECT_EQ(location.latitude, 0);
    EXPECT_EQ(location.altitude, 520);
    EXPECT_EQ(location.speed, 3);
    EXPECT_EQ(location.GetAccuracy(), 150);

    reply.bytes.pop_back();
    driver.Answer(77, reply);
    EXPECT_FALSE(CLLDevice::Get()->Poll(77, u"")) << "a reply of the wrong length";
}

}  // namespace
