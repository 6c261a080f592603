// A store is made, filled, changed, imported into and emptied, again and again, with a fault at each next disk call.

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
};

TEST_F(Survival, OfAKilledProcess) {
    AtEveryChance("kill", [&](std::size_t steps, auto&) {
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(kAfterSteps, steps)));
        // No copy, draft or former version of a file, nor a file of a place that went or never came.
        ExpectOnlyFilesOfStoredPlaces();
    });
}

TEST_F(Survival, OfAFailingFlush) {
    AtEveryChance("flush", [&](std::size_t steps, auto&) {
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(kAfterSteps, steps)));
        ExpectOnlyFilesOfStoredPlaces();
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
        EXPECT_EQ(FilesIn({kTemporaryFolder, kDataFolder}), Texts{"velmovestiga.vol"});
    });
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
