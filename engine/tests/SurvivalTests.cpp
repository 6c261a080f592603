// A store is made, filled, changed, imported into and emptied, again and again, with a fault at each next disk call.

#include <csignal>
#include <set>

#include "engine/tests/StoreFixture.h"

namespace {

/// What the store holds after so many confirmed steps.
const std::vector<Texts> kAfterSteps = {
    {},
    {},
    {"A|a.jpg|a.amr"},
    {"A|a.jpg|a.amr", "B|b.jpg|"},
    {"A2|a2.jpg|", "B|b.jpg|"},
    {"A2|a2.jpg|", "B2||b2.amr"},
    {"A2|a2.jpg|", "B2||b2.amr", "C|c.jpg|c.amr"},
    {"B2||b2.amr", "C|c.jpg|c.amr"},
    {},
};

/// The steps of an import: its start with a duplicate, and the next record with its end.
constexpr std::size_t kImportSteps[] = {4, 5};

/// What other programs keep in the temporary folder, which an import unpacks into: the camera's photo and the
/// recorder's note.
const Texts kFilesOfOtherPrograms = {"_Viravudi_Temp_.jpg", "record.amr"};

/// A step that was struck leaves the store as it was, or as it would have been: never a place half changed.
std::vector<Texts> StatesAround(const std::vector<Texts>& course, std::size_t steps) {
    std::vector<Texts> states = {course[steps]};
    if (steps + 1 < course.size())
        states.push_back(course[steps + 1]);
    return states;
}

class Survival : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const std::string name : {"a.jpg", "a.amr", "b.jpg", "a2.jpg"})
            WritePhoneFile(ToUtf16(name), name);
        for (const std::string& name : kFilesOfOtherPrograms)
            WritePhoneFile(std::u16string(kTemporaryFolder) + ToUtf16(name), name);
        // A backup holds only places made at a date that has been.
        Insert({u"B2", TimeAfter(2).Count(), "", "b2.amr"});
        Insert({u"C", TimeAfter(3).Count(), "c.jpg", "c.amr"});
        manager.SetSortOrder(VG_SORT_OLDEST_FIRST);
        ASSERT_EQ(manager.BeginExport(u"\\", u"\\b2 and c.vdb"), 2);
        manager.AppendExportRecord(0);
        manager.AppendExportRecord(1);
        ASSERT_EQ(manager.EndExport(), VG_OK);
    }

    /// Calls `check` after each run, with the number of confirmed steps, what the run said and the store opened afresh.
    void AtEveryChance(const std::string& fault, const std::function<void(std::size_t, const std::string&)>& check) {
        std::set<std::size_t> stepsHit;
        for (int chance = 1; !HasFailure(); ++chance) {
            std::filesystem::remove_all(HostPath(kDataFolder));
            const std::string said =
                RunCommand({TestPeer("engine_on_failing_disk"), fault, std::to_string(chance)}).output;
            SCOPED_TRACE(fault + ' ' + std::to_string(chance) + ": " + said);
            if (said.find('!') == said.npos)
                break;
            stepsHit.insert(said.find('!'));

            const DebugOutput quiet;
            ASSERT_TRUE(manager.Init());
            EXPECT_FALSE(GetFileAttributesW(kVolume + u".bak"));
            check(std::ranges::count(said, '.'), said);
            EXPECT_EQ(Summary(*manager.GetItemByUID(Insert({u"next", 9}))), "next||");
        }
        EXPECT_EQ(stepsHit.size(), kAfterSteps.size() - 1) << "the fault must have struck in every step";
    }

    /// No copy that an import unpacked, or held for the word to replace a place, is left; other programs' files are.
    static void ExpectNothingUnpacked() {
        EXPECT_EQ(FilesIn({kTemporaryFolder}), kFilesOfOtherPrograms);
        for (const std::string& name : kFilesOfOtherPrograms)
            EXPECT_EQ(ReadPhoneFile(std::u16string(kTemporaryFolder) + ToUtf16(name)), name);
        // Only the store's volume, and after a kill perhaps its journal.
        EXPECT_THAT(FilesIn({kDataFolder}), testing::Each(testing::StartsWith("velmovestiga.vol")));
    }
};

TEST_F(Survival, OfAKilledProcess) {
    AtEveryChance("kill", [&](std::size_t steps, auto&) {
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(kAfterSteps, steps)));
        // No copy, draft or former version of a file, nor a file of a place that went or never came.
        ExpectOnlyFilesOfStoredPlaces();
        ExpectNothingUnpacked();
    });
}

TEST_F(Survival, OfAFailingFlush) {
    AtEveryChance("flush", [&](std::size_t steps, auto&) {
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(kAfterSteps, steps)));
        ExpectOnlyFilesOfStoredPlaces();
        ExpectNothingUnpacked();
    });
}

TEST_F(Survival, OfAFullDiskWithoutATrace) {
    AtEveryChance("full", [&](std::size_t steps, const std::string& said) {
        EXPECT_EQ(Stored(), kAfterSteps[steps]);
        // An import that stops knows why.
        EXPECT_EQ(said.ends_with(" full disk"), std::ranges::count(kImportSteps, steps) == 1);
        std::size_t files = 0;
        for (const std::string& summary : kAfterSteps[steps])
            files += std::ranges::count(summary, '.');
        EXPECT_EQ(AttachedFiles().size(), files);
        ExpectNothingUnpacked();
    });
}

bool IsStopped(int process) {
    return ReadHostFile("/proc/" + std::to_string(process) + "/stat").find(") T ") != std::string::npos;
}

TEST_F(Survival, LeavesTheCopiesOfARunningImportAloneAndClearsThemOnceItIsKilled) {
    // The life is stopped at a write into the temporary folder and the store opened meanwhile; then it goes on or dies.
    const auto struck = [&](int chance, bool killed) {
        std::filesystem::remove_all(HostPath(kDataFolder));
        Command life({TestPeer("engine_on_failing_disk"), "pause", std::to_string(chance)});
        EXPECT_TRUE(WaitUntil([&] { return IsStopped(life.Id()) || !life.IsRunning(); }));
        if (!life.IsRunning())
            return false;
        SCOPED_TRACE("unpacking " + std::to_string(chance) + (killed ? ", killed" : ", let go on"));
        EXPECT_TRUE(manager.Init());
        life.Signal(killed ? SIGKILL : SIGCONT);
        const std::string said = life.Wait().output;
        EXPECT_TRUE(manager.Init());
        const auto steps = static_cast<std::size_t>(std::ranges::count(said, '.'));
        if (!killed) {
            EXPECT_EQ(steps, kAfterSteps.size() - 1) << said;
        }
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(kAfterSteps, steps)));
        ExpectOnlyFilesOfStoredPlaces();
        ExpectNothingUnpacked();
        return true;
    };
    int chance = 1;
    while (!HasFailure() && struck(chance, false) && struck(chance, true))
        ++chance;
    // A place without a photo, then one with both files.
    EXPECT_EQ(chance, 4) << "the copies that the import unpacks";
}

TEST_F(Survival, KeepsWhatARunningImportHoldsWhenAnotherProgramOpensTheStore) {
    int allowed = 0;
    DWORD uid = 0;
    ASSERT_EQ(manager.BeginImport(u"\\b2 and c.vdb", allowed), 2);
    ASSERT_EQ(manager.FetchImportRecord(0, uid), VG_ALREADY_EXIST);
    // The importer opens the store while the journal waits for the word to replace the place.
    ASSERT_EQ(RunCommand({TestPeer("engine_on_failing_disk"), "init"}).exitCode, 0);
    EXPECT_EQ(manager.CommitImportRecord(0), VG_OK);
    EXPECT_EQ(manager.FetchImportRecord(1, uid), VG_ALREADY_EXIST);
    EXPECT_EQ(manager.EndImport(), VG_OK);
    EXPECT_EQ(Stored(), (Texts{"B2||b2.amr", "C|c.jpg|c.amr", "started||"}));
    ExpectOnlyFilesOfStoredPlaces();
    ExpectNothingUnpacked();
}

using KilledChange = StoreTest;

/// What the first edit had left on the disk when it was struck, before the store was opened again.
std::string LeftOfFirstEdit() {
    const bool committed = Sqlite3("SELECT name FROM Vestiga WHERE create_time = " + std::to_string(TimeAfter(1).Count())) == "A2\n";
    const bool waiting =
        !std::ranges::all_of(AttachedFiles(), [](const std::string& name) { return name.size() == 12; });
    return std::string(committed ? "fields committed" : "fields as they were") + (waiting ? ", files waiting" : "");
}

TEST_F(KilledChange, LeavesEachPlaceAsItWasOrAsAskedAtEveryStep) {
    const std::vector<Texts> course = {
        {"A|a.jpg|a.amr", "B|b.jpg|"}, {"A2|a2.jpg|", "B|b.jpg|"}, {"A2|a2.jpg|", "B2||b2.amr"}, {"B2||b2.amr"}};
    std::set<std::string> left;
    for (int chance = 1; !HasFailure(); ++chance) {
        std::filesystem::remove_all(HostPath(kDataFolder));
        for (const auto folder : {kDataFolder, kVoicesFolder, kPhotosFolder})
            CreateDirectoryW(folder);
        ASSERT_TRUE(manager.Init());
        Insert({u"A", TimeAfter(1).Count(), "a.jpg", "a.amr"});
        Insert({u"B", TimeAfter(2).Count(), "b.jpg"});
        WritePhoneFile(u"\\a2.jpg", "a2.jpg");
        WritePhoneFile(u"\\b2.amr", "b2.amr");

        const std::string said =
            RunCommand({TestPeer("engine_on_failing_disk"), "kill", std::to_string(chance), "edit"}).output;
        SCOPED_TRACE("chance " + std::to_string(chance) + ": " + said);
        if (said.find('!') == said.npos) {
            EXPECT_EQ(said, "...");
            break;
        }
        if (said == "!")
            left.insert(LeftOfFirstEdit());

        ASSERT_TRUE(manager.Init());
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(course, std::ranges::count(said, '.'))));
        ExpectOnlyFilesOfStoredPlaces();
    }
    // The store found each of these, and made the places whole again.
    EXPECT_THAT(left, testing::IsSupersetOf({"fields as they were", "fields as they were, files waiting",
                                             "fields committed, files waiting", "fields committed"}));
}

}  // namespace
