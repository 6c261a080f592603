#include <gtest/gtest.h>

#include "app/category/StorageCards.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Registry.h"

namespace {

TEST(StorageCards, AreTheFirstThreeMountedFoldersOfVisibleProfiles) {
    const struct {
        std::u16string profile, folder;
        DWORD hidden;
    } profiles[] = {
        {u"A", u"Zip", 0},   {u"B", u"Hidden", 1}, {u"C", u"IMGFS", 0},  {u"D", u"Absent", 0},
        {u"E", u"Micro", 0}, {u"F", u"MICRO", 0},  {u"G", u"Second", 0}, {u"H", u"", 0},
    };
    for (const auto& [profile, folder, hidden] : profiles) {
        const std::u16string key = u"System\\StorageManager\\Profiles\\" + profile;
        RegistrySetValue(HKEY_LOCAL_MACHINE, key, u"Folder", folder);
        RegistrySetValue(HKEY_LOCAL_MACHINE, key, u"MountHidden", hidden);
    }
    for (const char* mounted : {"Zip", "Hidden", "imgfs", "Micro", "Micro2", "Second2"})
        ASSERT_TRUE(CreateDirectoryW(Format(u"\\%s", mounted)));

    EXPECT_EQ(RefreshFlashCardInfo(), (std::vector<std::u16string>{u"Micro", u"Micro2", u"Second2"}));
}

}  // namespace
