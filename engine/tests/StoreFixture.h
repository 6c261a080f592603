#pragma once

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/Folders.h"
#include "engine/VestigaMgr.h"
#include "engine/tests/TestTimes.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

using Texts = std::vector<std::string>;

inline const std::u16string kVolume = std::u16string(kDataFolder) + u"velmovestiga.vol";

/// A new file with these bytes.
inline std::u16string FileHolding(std::string_view bytes) {
    static int count = 0;
    const std::u16string path = Format(u"\\My Documents\\source%d", ++count);
    WritePhoneFile(path, bytes);
    return path;
}

/// A record, with what its files hold in place of their paths.
struct Place {
    CVestigaItem ToItem(UINT uid = 0) const {
        const std::u16string photoPath = photo.empty() ? u"" : FileHolding(photo);
        const std::u16string voicePath = voice.empty() ? u"" : FileHolding(voice);
        return {uid,
                {.category = category,
                 .createTime = FILETIME::FromCount(time),
                 .name = name.c_str(),
                 .thumbnailPath = photoPath.c_str(),
                 .voicePath = voicePath.c_str()}};
    }

    std::u16string name;
    std::uint64_t time = 0;
    std::string photo;
    std::string voice;
    VG_CATEGORY category = VG_CATEGORY_FAVORITE;
};

/// "name|photo|voice", with what the two files hold.
inline std::string Summary(const CVestigaItem& item) {
    const auto content = [](LPCWSTR path) { return *path ? ReadPhoneFile(path) : ""; };
    return ToUtf8(item.GetName()) + '|' + content(item.GetThumbnailPath()) + '|' + content(item.GetVoicePath());
}

inline Texts FilesIn(std::initializer_list<std::u16string_view> folders) {
    Texts names;
    for (const auto folder : folders) {
        for (const FileInfo& file : FindFiles(std::u16string(folder) + u"*.*")) {
            if (!file.isDirectory)
                names.push_back(ToUtf8(file.name));
        }
    }
    return names;
}

/// The files of the places, and any copy that waits for a write.
inline Texts AttachedFiles() {
    return FilesIn({kPhotosFolder, kVoicesFolder, kWaitingFolder});
}

/// What the sqlite3 tool answers on the store's volume.
inline std::string Sqlite3(const std::string& sql, std::u16string_view volume = kVolume) {
    const CommandResult result = RunCommand({"sqlite3", HostPath(volume), sql});
    return result.output + result.errors;
}

/// A manager whose store is not opened yet.
class ManagerTest : public testing::Test {
protected:
    UINT Insert(const Place& place) {
        CVestigaItem item = place.ToItem();
        EXPECT_EQ(manager.InsertItem(&item), VG_OK);
        return item.GetUID();
    }

    /// The summaries of the list as it is loaded.
    Texts Listed() {
        Texts summaries;
        for (int index = 0; index < manager.GetCount(); ++index)
            summaries.push_back(Summary(*manager.GetItem(index)));
        return summaries;
    }

    /// The summaries of all stored records, oldest first.
    Texts Stored() {
        EXPECT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
        return Listed();
    }

    /// Each file beside the places is one that a stored place shows, and nothing waits: Stored() tells what they hold.
    void ExpectOnlyFilesOfStoredPlaces() {
        Texts shown;
        EXPECT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
        for (int index = 0; index < manager.GetCount(); ++index) {
            const CVestigaItem& item = *manager.GetItem(index);
            for (const LPCWSTR path : {item.GetThumbnailPath(), item.GetVoicePath()}) {
                if (*path)
                    shown.push_back(ToUtf8(PathFileName(path)));
            }
        }
        EXPECT_THAT(AttachedFiles(), testing::UnorderedElementsAreArray(shown));
    }

    /// Adds nameless records in one step.
    static void Fill(int count) {
        ASSERT_EQ(Sqlite3("INSERT INTO Vestiga (create_time) SELECT 1000000 + value FROM generate_series(1, " +
                          std::to_string(count) + ")"),
                  "");
    }

    CVestigaMgr manager;
};

class StoreTest : public ManagerTest {
protected:
    void SetUp() override { ASSERT_TRUE(manager.Init()); }
};
