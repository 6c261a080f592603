#include <gtest/gtest.h>

#include "app/navigator/RudaVE.h"
#include "platform/base/Registry.h"
#include "tests/support/Sandbox.h"

namespace {

void ChoosePlugIn(const std::u16string& library) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\RudaVE", u"MiddleLayerDLL", library);
}

TEST(NavigatorHost, HoldsNothingAfterAFailedLoadAndTriesAgain) {
    InstallOnPhone(TestPeer("broken_navigator"), u"\\Windows\\Broken.dll");
    const struct {
        std::u16string library;
        bool loads;
    } cases[] = {{u"", false}, {u"Missing.dll", false}, {u"VelmoGeoService.dll", true}, {u"Broken.dll", true}};

    RudaVE host;
    for (const auto& [library, loads] : cases) {
        const DebugOutput log;
        ChoosePlugIn(library);
        EXPECT_FALSE(host.Init());
        EXPECT_FALSE(host.NavigateTo(1, 2));
        EXPECT_EQ(log.Has("Free RudaVE Middle DLL."), loads) << log.Text();
    }

    ChoosePlugIn(u"Routelay_NaviTel.dll");
    EXPECT_TRUE(host.Init());
    ChoosePlugIn(u"Missing.dll");
    EXPECT_TRUE(host.Init());
    EXPECT_TRUE(host.HasNavigator());
}

}  // namespace
