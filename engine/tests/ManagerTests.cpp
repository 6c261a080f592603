/*
 * Exercises the manager's list together with its database and the photo and voice files that
 * belong to the records. The list is a filtered and sorted snapshot, which can differ from the
 * stored records until it is reloaded, so tests look at both. Records are compared as
 * name|photo|voice, with the contents of the files in place of their paths. After a refused or
 * failed change, the checks also look for files that it might have left behind.
 */
#include "engine/tests/StoreFixture.h"
#include "tests/support/Tools.h"

namespace {

using Manager = StoreTest;

TEST_F(Manager, ListsByCategoryInEachOrder) {
    Insert({u"Zoo", 1, "", "", VG_CATEGORY_DINING});
    Insert({u"apple", 4, "", "", VG_CATEGORY_DINING});
    Insert({u"Shop", 3, "", "", VG_CATEGORY_SHOPPING});
    Insert({u"Éclair", 2, "", "", VG_CATEGORY_DINING});
    // By name and newest first, the full list is grouped by category: Shop leads although apple is
    // newer and sorts before it. Oldest first ignores the groups and goes by the times 1, 2, 3, 4.
    // Order 3 gives the order of insertion.
    const struct {
        VG_CATEGORY filter;
        int order;
        Texts listed;
    } cases[] = {
        {VG_CATEGORY_ALL, VG_SORT_BY_NAME, {"Shop||", "apple||", "Éclair||", "Zoo||"}},
        {VG_CATEGORY_ALL, VG_SORT_NEWEST_FIRST, {"Shop||", "apple||", "Éclair||", "Zoo||"}},
        {VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST, {"Zoo||", "Éclair||", "Shop||", "apple||"}},
        {VG_CATEGORY_ALL, 3, {"Zoo||", "apple||", "Shop||", "Éclair||"}},
        {VG_CATEGORY_DINING, VG_SORT_OLDEST_FIRST, {"Zoo||", "Éclair||", "apple||"}},
        {VG_CATEGORY_LEISURE, VG_SORT_BY_NAME, {}},
    };
    for (const auto& [filter, order, listed] : cases) {
        ASSERT_EQ(manager.SetCategoryAndSortOrder(filter, order), VG_OK);
        EXPECT_EQ(Listed(), listed) << filter << ' ' << order;
        EXPECT_EQ(manager.GetItem(-1), nullptr);
        EXPECT_EQ(manager.GetItem(manager.GetCount()), nullptr);
    }

    Insert({u"Mango", 5, "", "", VG_CATEGORY_DINING});
    manager.SetCategoryAndSortOrder(VG_CATEGORY_DINING, VG_SORT_BY_NAME);
    EXPECT_EQ(Listed(), (Texts{"apple||", "Éclair||", "Mango||", "Zoo||"}));
    // Changes the order alone: Shop stays out because the dining filter is kept.
    manager.SetSortOrder(VG_SORT_NEWEST_FIRST);
    EXPECT_EQ(Listed(), (Texts{"Mango||", "apple||", "Éclair||", "Zoo||"}));
}

TEST_F(Manager, KeepsAVolumeThatTheSqliteToolCanReadAndCheck) {
    Insert({u"'); DROP TABLE Vestiga; -- 🍜", 7});
    EXPECT_EQ(Sqlite3("SELECT name, create_time FROM Vestiga; SELECT version FROM Version; PRAGMA integrity_check"),
              "'); DROP TABLE Vestiga; -- 🍜|7\n5\nok\n");
}

TEST_F(Manager, NamesFilesAfterIdsThatAreNeverUsedTwice) {
    // Uses up the ids 1 to 41, so the next is 42, written 2A in the hexadecimal file names.
    Fill(41);
    const UINT uid = Insert({u"a", 1, "photo", "voice"});
    EXPECT_EQ(AttachedFiles(), (Texts{"0000002A.jpg", "0000002A.amr"}));
    EXPECT_EQ(Summary(*manager.GetItemByUID(uid)), "a|photo|voice");

    EXPECT_EQ(manager.deletItemByOID(uid, true), VG_OK);
    EXPECT_EQ(manager.deletItemByOID(uid, true), VG_FAIL);
    EXPECT_EQ(AttachedFiles(), Texts{});
    EXPECT_EQ(Insert({u"b", 1, "photo"}), uid + 1);

    EXPECT_EQ(manager.DeleteAllItems(), VG_OK);
    EXPECT_EQ(manager.GetCount(), 42) << "the list stays until the next reload";
    EXPECT_EQ(AttachedFiles(), Texts{});
    // The ids go on after 42 and 43 although no record is left to count from.
    EXPECT_EQ(Insert({u"c", 1}), uid + 2);
    // DeletItem takes an index in the list, not a uid. The list holds only "c" by now, so 1 is out
    // of range.
    EXPECT_EQ(manager.DeletItem(1), VG_FAIL);
    EXPECT_EQ(manager.DeletItem(0), VG_OK);
    EXPECT_EQ(manager.GetCount(), 0);
}

TEST_F(Manager, RefusesASecondRecordWithTheSameCreateTime) {
    const UINT first = Insert({u"first", 9, "one"});
    CVestigaItem second = Place{u"second", 9, "two"}.ToItem();
    // Create times are unique in the store. The refused item is given the uid of the record that
    // holds its time, and its photo "two" is not stored.
    EXPECT_EQ(manager.InsertItem(&second), VG_ALREADY_EXIST);
    EXPECT_EQ(second.GetUID(), first);
    EXPECT_EQ(Stored(), Texts{"first|one|"});

    FILETIME before, after;
    CVestigaMgr::curTimeToFiletime(before);
    // A create time of 0 is replaced by the current time, which must lie between the two readings.
    const CVestigaItem undated = *manager.GetItemByUID(Insert({u"second", 0}));
    CVestigaMgr::curTimeToFiletime(after);
    EXPECT_THAT(undated.GetCreateTime()->Count(),
                testing::AllOf(testing::Ge(before.Count()), testing::Le(after.Count())));
    EXPECT_EQ(*undated.GetModifyTime(), *undated.GetCreateTime());
}

TEST_F(Manager, HoldsFiveHundredRecords) {
    Fill(499);
    manager.SetCategory(VG_CATEGORY_DINING);
    // This is record 500, in the default category, which the dining filter hides. The list is
    // therefore shorter than the limit, and the refusal below can only come from counting the
    // whole store.
    Insert({u"last", 1});
    CVestigaItem extra = Place{u"extra", 2, "photo"}.ToItem();
    EXPECT_EQ(manager.InsertItem(&extra), VG_LIMIT_REACHED);
    EXPECT_EQ(manager.getTotalRecordCount(), 500);
    EXPECT_EQ(AttachedFiles(), Texts{});
}

TEST_F(Manager, LeavesNothingOfAFailedInsert) {
    const auto voice = FileHolding("voice");
    for (const LPCWSTR photo : {u"\\missing.jpg", u"\\My Documents"}) {
        // The voice note is good in both rounds, so its copy must not survive when the photo
        // cannot be stored.
        CVestigaItem item(0, {.name = u"a", .thumbnailPath = photo, .voicePath = voice.c_str()});
        EXPECT_EQ(manager.InsertItem(&item), VG_FAIL);
        EXPECT_EQ(item.GetUID(), 0u);
        EXPECT_EQ(Stored(), Texts{});
        EXPECT_EQ(AttachedFiles(), Texts{});
    }
}

TEST_F(Manager, UpdatesARecordWhollyOrNotAtAll) {
    const std::u16string newPhoto = FileHolding("new photo"), newVoice = FileHolding("new voice");
    const std::u16string own = u"(its own)", missing = u"\\missing";
    // An empty path or the record's own path keeps a file, "remove" drops it, and another path
    // replaces it. One missing photo must hold back the new name and the voice change as well.
    const struct {
        std::u16string photo, voice;
        std::uint64_t time;
        std::string stored;
    } cases[] = {
        {u"", u"", 1, "new|photo|voice"},
        {own, own, 1, "new|photo|voice"},
        {newPhoto, u"remove", 1, "new|new photo|"},
        {u"remove", newVoice, 1, "new||new voice"},
        {missing, newVoice, 1, "old|photo|voice"},
        {missing, u"remove", 1, "old|photo|voice"},
        {newPhoto, u"remove", 2, "old|photo|voice"},  // the create time of the other record
    };
    Insert({u"other", 2});
    for (const auto& [photo, voice, time, stored] : cases) {
        const UINT uid = Insert({u"old", 1, "photo", "voice"});
        const CVestigaItem old = *manager.GetItemByUID(uid);
        CVestigaItem changed(uid, {.createTime = FILETIME::FromCount(time),
                                   .name = u"new",
                                   .thumbnailPath = photo == own ? old.GetThumbnailPath() : photo.c_str(),
                                   .voicePath = voice == own ? old.GetVoicePath() : voice.c_str()});
        EXPECT_EQ(manager.UpdateItem(&changed), stored.starts_with("new") ? VG_OK : VG_FAIL) << stored;
        EXPECT_EQ(Summary(*manager.GetItemByUID(uid)), Stored().front());
        EXPECT_EQ(Stored(), (Texts{stored, "other||"}));
        // Matches final names only, so a working copy left by a failed or finished update would
        // show up here.
        EXPECT_THAT(AttachedFiles(), testing::Each(testing::MatchesRegex("[0-9A-F]{8}\\.(jpg|amr)")));
        // Frees create time 1, without which the next round's insert would be refused as a
        // duplicate.
        manager.deletItemByOID(uid, false);
    }

    CVestigaItem gone = Place{u"gone", 3, "photo"}.ToItem(999);
    EXPECT_EQ(manager.UpdateItem(&gone), VG_FAIL);
    EXPECT_EQ(AttachedFiles(), Texts{});
}

TEST_F(Manager, ReadsOneRecordPastTheList) {
    const UINT uid = Insert({u"a", 1, "photo"});
    manager.SetCategory(VG_CATEGORY_DINING);
    EXPECT_EQ(manager.GetItemByUID(uid), nullptr);

    CVestigaItem item;
    EXPECT_EQ(manager.GetItemByUIDInDatabase(0, &item), VG_FAIL);
    EXPECT_EQ(manager.GetItemByUIDInDatabase(uid + 1, &item), VG_FAIL);
    EXPECT_EQ(manager.GetItemByUIDInDatabase(uid, &item), VG_OK);
    EXPECT_EQ(Summary(item), "a|photo|");
}

TEST_F(Manager, KeepsItsListWhenAReloadBreaksOff) {
    Fill(400);
    ASSERT_EQ(manager.SetSortOrder(3), VG_OK);
    constexpr std::size_t kPage = 4096;
    // The table's highest page, so that a reload in the order of insertion has good pages to read
    // before it meets the bad one. Pages count from 1: page 3 would begin at byte 8192.
    const std::size_t lastLeaf = std::stoul(Sqlite3("SELECT max(pageno) FROM dbstat WHERE name = 'Vestiga'"));
    Sqlite3("PRAGMA user_version = 1");  // makes the engine forget the pages that it has read
    WriteHostFile(HostPath(kVolume), ReadPhoneFile(kVolume).replace((lastLeaf - 1) * kPage, kPage, kPage, '\xFF'));

    EXPECT_EQ(manager.refreshItems(), VG_FAIL);
    EXPECT_EQ(manager.GetCount(), 400);
}

TEST(EngineLibrary, ExportsOnlyItsInterface) {
    const Texts names = ExportedNames("VelmoVestigaEng");
    EXPECT_THAT(names, testing::Contains("CreateVestigaMgr"));
    // Lets through the methods of four classes, data such as the vtable for CVestigaMgr, and plain
    // functions whose names end in VestigaMgr.
    EXPECT_THAT(names, testing::Each(testing::MatchesRegex(
                           "(CVestiga(Mgr|Item|Util)|CGeoCodeUtility)::.*|.* for CVestigaMgr|[A-Za-z]+VestigaMgr")));
}

}  // namespace
