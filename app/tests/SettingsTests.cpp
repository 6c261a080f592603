#include <gtest/gtest.h>

#include "app/ConfigManager.h"

namespace {

void Store(std::u16string_view name, const RegistryValue& value) {
    ASSERT_TRUE(RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", name, value));
}

TEST(Settings, TakeStoredValuesThatFitAndElseTheirDefaults) {
    Store(u"vg_image_width", DWORD{320});
    Store(u"vg_image_height", DWORD{0});
    Store(u"cll_timeout", u"9000");
    Store(u"gmap_zoom_level", std::vector<BYTE>{7, 0, 0, 0});

    ConfigManager& settings = ConfigManager::Instance();
    EXPECT_EQ(settings.GetNonZeroValue(ConfigManager::VG_IMAGE_WIDTH), 320);
    EXPECT_EQ(settings.GetValue(ConfigManager::VG_IMAGE_HEIGHT), 0);
    EXPECT_EQ(settings.GetNonZeroValue(ConfigManager::VG_IMAGE_HEIGHT), 400);
    EXPECT_EQ(settings.GetValue(ConfigManager::CLL_TIMEOUT), 2500);
    EXPECT_EQ(settings.GetValue(ConfigManager::GMAP_ZOOM_LEVEL), 7);
    EXPECT_EQ(settings.GetValue(45), -1);
    EXPECT_TRUE(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velmo\\TaskManager"));

    Store(u"vg_image_width", DWORD{200});
    EXPECT_EQ(settings.GetValue(ConfigManager::VG_IMAGE_WIDTH), 320);
    EXPECT_EQ(settings.GetValue(ConfigManager::VG_IMAGE_WIDTH, ConfigManager::Reload), 200);
}

}  // namespace
