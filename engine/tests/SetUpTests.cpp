/*
 * Checks how Init opens, creates, replaces or repairs the store. A volume that is no store of
 * version 5 moves to kSetAside and a new one takes its place, whereas a volume that is merely
 * locked or forbidden has to stay where it is. Init also finishes or undoes file changes that were
 * cut short, judging them by what the database has committed. The tests stage such remains by
 * hand, call Init again on the same folders, and compare records and file names. Peer processes
 * stand in where locks or simultaneous starts matter.
 */
#include <list>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "engine/tests/StoreFixture.h"
#include "engine/tests/StoreOfAnEarlierRelease.h"
#include "platform/base/Sqlite.h"
#include "platform/database/VolumeFiles.h"

namespace {

namespace fs = std::filesystem;

using Init = ManagerTest;

// Where Init moves a volume that it cannot use. Its absence after an Init shows that the volume
// was kept.
const std::u16string kSetAside = kVolume + u".bak";

/// Makes permissions hold for root as well.
void DropPrivileges() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the call reads an array of these, as its sets are wider than one struct. Zeros
    // also empty the permitted set, so the thread cannot take the capabilities back later in the
    // test.
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    ASSERT_EQ(syscall(SYS_capset, &header, none), 0);
}

TEST_F(Init, MakesAStoreOnceAndFindsItAgain) {
    CVestigaItem early = Place{u"early", 1}.ToItem();
    EXPECT_EQ(manager.InsertItem(&early), VG_FAIL);
    EXPECT_EQ(manager.GetDBVersion(), -1);
    EXPECT_EQ(CVestigaMgr::getDBVer(kVolume), -1);

    ASSERT_TRUE(manager.Init());
    Insert({u"a", 1});
    CVestigaMgr second;
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(second.GetDBVersion(), 5);
    // Init opens the store without filling the list, so the count is 0 although a record is
    // stored.
    EXPECT_EQ(second.GetCount(), 0);
    EXPECT_EQ(CVestigaMgr::getDBVer(kVolume), 5);
    EXPECT_EQ(Stored(), Texts{"a||"});
    EXPECT_FALSE(GetFileAttributesW(kSetAside));
}

TEST_F(Init, SetsAsideWhatIsNoStoreOfThisVersionAndSparesItsFiles) {
    const auto rewrite = [](const std::string& bytes) { WriteHostFile(HostPath(kVolume), bytes); };
    // Wrong version, two version rows, no version table, no database at all, and a database cut
    // off within its second page. Init has to reject each of them, not just files that SQLite
    // cannot read.
    const std::function<void()> damages[] = {
        [] { Sqlite3("UPDATE Version SET version = 4"); },
        [] { Sqlite3("INSERT INTO Version (version) VALUES (5)"); },
        [] { Sqlite3("DROP TABLE Version"); },
        [&] { rewrite(std::string(5000, 'x')); },
        [&] { rewrite(ReadPhoneFile(kVolume).substr(0, 5000)); },
    };
    ASSERT_TRUE(manager.Init());
    for (const auto& damage : damages) {
        // The time is 3 because, from the second round on, the store already holds times 1 and 2
        // from the round before. The copy keeps the paths of the old files for the last check,
        // when the record itself is gone from the store.
        const CVestigaItem old = *manager.GetItemByUID(Insert({u"old", 3, "old photo", "old voice"}));
        damage();
        const std::string damaged = ReadPhoneFile(kVolume);

        ASSERT_TRUE(manager.Init());
        EXPECT_EQ(manager.GetDBVersion(), 5);
        EXPECT_EQ(ReadPhoneFile(kSetAside), damaged);
        Insert({u"bare", 1});
        Insert({u"new", 2, "photo", "voice"});
        EXPECT_EQ(Stored(), (Texts{"bare||", "new|photo|voice"}));
        EXPECT_EQ(Summary(old), "old|old photo|old voice");
    }
}

TEST_F(Init, TakesOverWhatEarlierReleasesLeftBesideThePlaces) {
    ASSERT_TRUE(manager.Init());
    const CVestigaItem first = *manager.GetItemByUID(Insert({u"a", 1, "photo", "voice"}));
    const CVestigaItem second = *manager.GetItemByUID(Insert({u"b", 2, "photo"}));
    // One release set the former files aside, and had put one new file in, when it was killed before its commit.
    const std::u16string photo = first.GetThumbnailPath(), voice = first.GetVoicePath();
    ASSERT_TRUE(MoveFileW(photo, photo + u".old"));
    WritePhoneFile(photo, "new photo");
    ASSERT_TRUE(MoveFileW(voice, voice + u".old"));
    WritePhoneFile(voice + u".new", "new voice");
    WritePhoneFile(voice + u".new.4242.part", "new vo");
    // The next kept its copies beside the places, under the numbers of their notes. It was killed once it had
    // committed a new photo for the second place, and while it copied one that it had not.
    CVestigaItem noted(second.GetUID(), {.createTime = FILETIME::FromCount(2), .name = u"b", .voicePath = u"remove"});
    ASSERT_EQ(manager.UpdateItem(&noted), VG_OK);
    const std::string note = Sqlite3("INSERT INTO PendingFiles (record, kind, action) VALUES (2, 1, 0) RETURNING id");
    const std::u16string secondPhoto = second.GetThumbnailPath();
    // The tool prints the id with a line break, which is cut off here. The copy's name then
    // carries the number of a committed note, so Init puts it in place; 9999 below has no note and
    // its copy is discarded.
    WritePhoneFile(secondPhoto + u"." + ToUtf16(note.substr(0, note.size() - 1)) + u".new", "noted photo");
    WritePhoneFile(secondPhoto + u".9999.new.4242.part", "not no");
    // With a waiting folder present, Init would not search beside the places, and the remains
    // above would stay. Init creates the folder again.
    fs::remove(HostPath(kWaitingFolder));

    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(Stored(), (Texts{"a|photo|voice", "b|noted photo|"}));
    EXPECT_EQ(AttachedFiles(), (Texts{"00000001.jpg", "00000002.jpg", "00000001.amr"}));
    EXPECT_TRUE(GetFileAttributesW(kWaitingFolder));
    EXPECT_FALSE(GetFileAttributesW(kSetAside));
}

TEST_F(Init, LooksOnlyInTheWaitingFolderOnceItHasOne) {
    ASSERT_TRUE(manager.Init());
    const CVestigaItem stored = *manager.GetItemByUID(Insert({u"a", 1, "photo"}));
    // What an edit, the draft of another and an insert left when they were cut short. The marks say which places
    // hold files of a new place: one that was committed, and one that never was.
    for (const LPCWSTR name : {u"00000001.jpg.7.new", u"00000001.amr.8.new.4242.part", u"00000002.jpg",
                               u"00000001.unshown", u"00000003.unshown"})
        WritePhoneFile(std::u16string(kWaitingFolder) + name, "");
    // No record 3 is stored, so its mark makes Init remove both files. Record 1 is marked too but
    // is stored, so its photo must survive.
    WritePhoneFile(std::u16string(kPhotosFolder) + u"00000003.jpg", "never stored");
    WritePhoneFile(std::u16string(kVoicesFolder) + u"00000003.amr", "never stored");
    // Only a store of an earlier release could hold this, and so it shows that the open does not list the places.
    WritePhoneFile(std::u16string(stored.GetThumbnailPath()) + u".9.new", "beside");

    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(FilesIn({kWaitingFolder}), Texts{});
    EXPECT_EQ(FilesIn({kPhotosFolder, kVoicesFolder}), (Texts{"00000001.jpg", "00000001.jpg.9.new"}));
    EXPECT_EQ(Stored(), Texts{"a|photo|"});
}

TEST_F(Init, CarriesOutAnEditThatAnEarlierReleaseWasKilledInAfterItsCommit) {
    ASSERT_TRUE(CreateDirectoryW(kWaitingFolder));
    ASSERT_EQ(Sqlite3(std::string(kVolumeLeftByAnEarlierRelease)), "");
    for (const auto& [name, bytes] : kFilesLeftByAnEarlierRelease)
        WritePhoneFile(std::u16string(kDataFolder) + std::u16string(name), bytes);

    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(Stored(), (Texts{"A2|new photo|", "B|b photo|"}));
    ExpectOnlyFilesOfStoredPlaces();

    // Its next note gets the number of one that it left uncommitted, beside the place.
    WritePhoneFile(std::u16string(kPhotosFolder) + u"00000001.jpg.3.new", "never committed");
    const std::u16string newer = FileHolding("newer photo");
    VestigaItemStruct fields = manager.GetItemByUID(1)->GetFields();
    fields.thumbnailPath = newer.c_str();
    CVestigaItem changed(1, fields);
    ASSERT_EQ(manager.UpdateItem(&changed), VG_OK);
    // Proves that the new note did take number 3, the number in the stale file's name. Otherwise
    // the next Init would not show that it tells the two copies apart.
    ASSERT_EQ(Sqlite3("SELECT max(id) FROM PendingFiles"), "3\n");
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(Stored(), (Texts{"A2|newer photo|", "B|b photo|"}));
    ExpectOnlyFilesOfStoredPlaces();
}

TEST_F(Init, MovesJournalsWithTheirVolume) {
    // SQLite finds a journal by the name of its database. One left behind could be applied to the
    // next volume of that name, and the older -shm at the target would end up beside a volume that
    // it does not belong to.
    for (const LPCWSTR suffix : {u"", u"-journal", u"-wal"})
        WritePhoneFile(kVolume + suffix, "newer");
    for (const LPCWSTR suffix : {u"", u"-shm"})
        WritePhoneFile(kSetAside + suffix, "older");
    ASSERT_TRUE(MoveVolume(kVolume, kSetAside));
    EXPECT_EQ(FilesIn({kDataFolder}),
              (Texts{"velmovestiga.vol.bak", "velmovestiga.vol.bak-journal", "velmovestiga.vol.bak-wal"}));
    EXPECT_EQ(ReadPhoneFile(kSetAside), "newer");
}

TEST_F(Init, LeavesAForbiddenVolumeInPlace) {
    ASSERT_TRUE(manager.Init());
    Insert({u"a", 1});
    // Has to come before the Init below, as root's capabilities would open the volume whatever its
    // mode. The owner can still change the mode back without them.
    DropPrivileges();
    fs::permissions(HostPath(kVolume), fs::perms::none);
    EXPECT_FALSE(manager.Init());
    EXPECT_EQ(manager.GetDBVersion(), -1);

    fs::permissions(HostPath(kVolume), fs::perms::owner_all);
    ASSERT_TRUE(manager.Init());
    EXPECT_EQ(Stored(), Texts{"a||"});
}

TEST_F(Init, WaitsForALockAndLeavesTheVolumeInPlaceWhenItNeverOpens) {
    ASSERT_TRUE(manager.Init());
    Insert({u"a", 1});
    sqlite::Connection holder;
    holder.Open(HostPath(kVolume));
    ASSERT_TRUE(holder.Execute("BEGIN EXCLUSIVE"));

    EXPECT_EQ(RunCommand({TestPeer("engine_on_failing_disk"), "impatient"}).exitCode, 1);

    Command patient({TestPeer("engine_on_failing_disk"), "init"});
    // The lock is released only once the peer reports that it is waiting; an earlier COMMIT could
    // let it open at once and leave the wait untested.
    ASSERT_TRUE(WaitUntil([&] { return patient.Output().starts_with("waiting"); }));
    ASSERT_TRUE(holder.Execute("COMMIT"));
    EXPECT_EQ(patient.Wait().exitCode, 0);
    EXPECT_FALSE(GetFileAttributesW(kSetAside));
    EXPECT_EQ(Stored().size(), 2u);
}

TEST_F(Init, EndsWithOneGoodStoreWhenProcessesStartAtOnce) {
    constexpr std::size_t kProcesses = 6;
    for (const std::string before : {"", "no database at all", "", "none again"}) {
        DeleteFileW(kVolume);
        DeleteFileW(kSetAside);
        if (!before.empty())
            WritePhoneFile(kVolume, before);

        std::list<Command> processes;
        {
            // Holds the set-up lock while the processes start, so that they queue up and then race
            // when the scope ends. Waiting for a message from each makes sure that none is still
            // starting by then.
            const VolumeSetUpLock startingGate(kVolume);
            while (processes.size() < kProcesses)
                processes.emplace_back(Texts{TestPeer("engine_on_failing_disk"), "init"});
            for (const Command& process : processes)
                ASSERT_TRUE(WaitUntil([&] { return !process.Errors().empty(); }));
        }
        for (Command& process : processes)
            EXPECT_EQ(process.Wait().exitCode, 0);
        ASSERT_TRUE(manager.Init());
        // Each process adds one record, so a smaller count would mean that one of them replaced a
        // store that another had already filled.
        EXPECT_EQ(Stored().size(), kProcesses);
        // Had a second process set the volume aside too, a good store would lie here instead of
        // the text written before the start.
        EXPECT_EQ(ReadPhoneFile(kSetAside), before);
    }
}

}  // namespace
