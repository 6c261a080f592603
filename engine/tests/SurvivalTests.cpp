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

/// A killed update may have got as far as some of its files, but no further: its fields come last.
constexpr std::size_t kStepsBeforeUpdate = 3;
const std::vector<Texts> kDuringUpdate = {{"A|a2.jpg|a.amr", "B|b.jpg|"}, {"A|a2.jpg|", "B|b.jpg|"}};

enum class Fault { Kill, Refusal };

/// A refused step leaves the store as it was, or, where the disk could not say, as it would have been.
std::vector<Texts> StatesAround(std::size_t steps, Fault fault) {
    std::vector<Texts> states =
        fault == Fault::Kill && steps == kStepsBeforeUpdate ? kDuringUpdate : std::vector<Texts>{};
    states.push_back(kAfterSteps[steps]);
    if (steps + 1 < kAfterSteps.size())
        states.push_back(kAfterSteps[steps + 1]);
    return states;
}

class Survival : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        for (const std::string name : {"a.jpg", "a.amr", "b.jpg", "a2.jpg"})
            WritePhoneFile(ToUtf16(name), name);
        Insert({u"B2", 2, "", "b2.amr"});
        Insert({u"C", 3, "c.jpg", "c.amr"});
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
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(steps, Fault::Kill)));
    });
}

TEST_F(Survival, OfAFailingFlush) {
    AtEveryChance("flush", [&](std::size_t steps, auto&) {
        EXPECT_THAT(Stored(), testing::AnyOfArray(StatesAround(steps, Fault::Refusal)));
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

}  // namespace
