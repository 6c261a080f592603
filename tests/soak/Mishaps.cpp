// A program is killed, or the disk fills up, in the middle of an operation. Nothing may be lost by it.

#include <csignal>
#include <set>

#include "engine/Folders.h"
#include "engine/VestigaMgr.h"
#include "engine/transfer/HeldRecord.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/base/Text.h"
#include "tests/soak/DiskTripwire.h"
#include "tests/soak/Operations.h"
#include "tests/soak/SmallDisk.h"

namespace {

namespace fs = std::filesystem;

enum class Mishap { None, KillProgram, KillPhone, KillBoth, FillDisk };

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != text.npos;
}

bool HasEnded(int process) {
    const std::string state = ReadHostFile("/proc/" + std::to_string(process) + "/stat");
    return state.empty() || Has(state, ") Z ");
}

/// A record that the journal has dated goes without its time, which nobody could foresee.
std::vector<TestRecord> StoreContents() {
    std::vector<TestRecord> records = StoredRecords();
    for (TestRecord& record : records) {
        if (record.createTime.Count() > SystemTimeToFileTime({2010, 1, 0, 1})->Count())
            record.createTime = {};
    }
    return records;
}

const TestRecord* VersionOf(const TestRecord& record, const std::vector<TestRecord>& records) {
    const auto found = std::ranges::find(records, record.createTime, &TestRecord::createTime);
    return found == records.end() ? nullptr : &*found;
}

/// What an operation has met, and what it had said by the end.
struct Course {
    Operation operation;
    std::string output;
    int diskCalls = 0;
    std::string place;

    bool Succeeded() const { return Has(output, operation.success) && !Has(output, operation.failure); }
    std::size_t Confirmed() const { return Succeeded() ? operation.records.size() : operation.confirmed(output); }
};

void ExpectNothingLost(const std::vector<TestRecord>& before, const Course& course) {
    const std::vector<TestRecord> now = StoreContents();
    const std::vector<TestRecord>& wanted = course.operation.records;
    for (const TestRecord& record : before)
        EXPECT_TRUE(VersionOf(record, now)) << "lost: " << record;
    EXPECT_THAT(now, testing::IsSupersetOf(wanted.begin(), wanted.begin() + course.Confirmed()));

    // Each record is one of its versions, whole: never the fields of one with a file of the other.
    std::vector<TestRecord> whole = before;
    whole.insert(whole.end(), wanted.begin(), wanted.end());
    EXPECT_THAT(now, testing::IsSubsetOf(whole));
}

/// What another program keeps in the temporary folder, where an import unpacks.
constexpr WCHAR kOtherProgramsFile[] = u"\\Temp\\record.amr";
const std::string kOtherProgramsBytes = "#!AMR\n of another program";

/// Once the journal has started, no copy that an import unpacked, or held for the word to replace a place, is left;
/// another program's file is, unchanged.
void ExpectNothingUnpacked() {
    std::set<std::string> temporary;
    for (const fs::directory_entry& file : fs::directory_iterator(HostPath(kTemporaryFolder)))
        temporary.insert(file.path().filename().string());
    EXPECT_EQ(temporary, std::set<std::string>{ToUtf8(PathFileName(kOtherProgramsFile))});
    EXPECT_EQ(ReadPhoneFile(kOtherProgramsFile), kOtherProgramsBytes);
    for (const std::u16string_view held : {HeldRecord::kPhotoName, HeldRecord::kVoiceName})
        EXPECT_FALSE(fs::exists(HostPath(std::u16string(kDataFolder) + std::u16string(held)))) << ToUtf8(held);
}

/// Once the store has been opened, whatever a write had copied for its places is in them or gone: the folders hold
/// exactly the files that the stored places show, whose bytes ExpectNothingLost has compared with their versions.
void ExpectOnlyFilesOfStoredPlaces() {
    EXPECT_TRUE(fs::is_empty(HostPath(kWaitingFolder)));
    std::set<std::string> shown, held;
    CVestigaMgr store;
    ASSERT_TRUE(store.Init());
    ASSERT_EQ(store.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
    for (int index = 0; index < store.GetCount(); ++index) {
        const CVestigaItem& item = *store.GetItem(index);
        for (const LPCWSTR path : {item.GetThumbnailPath(), item.GetVoicePath()}) {
            if (*path)
                shown.insert(ToUtf8(PathFileName(path)));
        }
    }
    for (const auto folder : {kPhotosFolder, kVoicesFolder}) {
        for (const fs::directory_entry& file : fs::directory_iterator(HostPath(folder)))
            held.insert(file.path().filename().string());
    }
    EXPECT_EQ(held, shown);
}

class Mishaps : public testing::Test {
protected:
    Mishaps() { host::SetClockSpeed(5); }

    void PlayRound(Dice& dice, const std::vector<Mishap>& mishaps) {
        const OperationKind kind = dice.Pick(kOperationKinds);
        const Mishap mishap = kind.name == "importer" ? mishaps.front() : dice.Pick(mishaps);
        // An import is struck also right after it has unpacked a copy, before that is stored.
        const Moment moment = kind.name == "import" && dice.OneIn(3) ? Moment::AfterACopy : Moment::AnyCall;
        const int callsToPass = dice.Roll(0, DiskCallsOf(kind, moment) - 1);
        const Course course = Try(kind, dice, mishap, {callsToPass, moment});

        const std::string names[] = {"nothing", "program killed", "phone killed", "both killed", "disk full"};
        const std::string title = kind.name + (moment == Moment::AfterACopy ? " after a copy" : "");
        m_places.Count(title + ": " + (course.place.empty() ? "after the last call" : course.place));
        m_outcomes.Count(title + ", " + names[int(mishap)] + (course.Succeeded() ? ": done" : ": not done"));
    }

    void ExpectJournalToStart() {
        Journal journal({"--", "-task:view_list"});
        journal.AwaitScreen("ListView");
        EXPECT_FALSE(root.HasSetAside());
    }

    const SmallRoot root;
    const SmallDisk card{CardFolder()};

private:
    /// Which disk calls count: every one, or the first after each copy into the temporary folder.
    enum class Moment { AnyCall, AfterACopy };

    struct Strike {
        int callsToPass;
        Moment moment = Moment::AnyCall;
    };

    /// Counted once, in a run that is left alone.
    int DiskCallsOf(const OperationKind& kind, Moment moment) {
        const auto key = std::pair(kind.name, moment);
        if (!m_diskCalls.contains(key)) {
            Dice dice(0);
            const Course course = Try(kind, dice, Mishap::None, {DiskTripwire::kNever, moment});
            EXPECT_TRUE(course.Succeeded()) << course.output;
            m_diskCalls[key] = course.diskCalls;
        }
        return m_diskCalls[key];
    }

    Course Try(const OperationKind& kind, Dice& dice, Mishap mishap, Strike strike) {
        SetUpStoreAndBackup(dice);
        WritePhoneFile(kOtherProgramsFile, kOtherProgramsBytes);
        const std::vector<TestRecord> before = StoreContents();
        const std::string earlierBackup = ReadHostFile(BackupFile());

        const Course course = Carry(kind, dice, mishap, strike);
        SCOPED_TRACE(kind.name + " struck before " + course.place + ", having said:\n" + course.output);
        // The journal comes first, so that it is the one to find what was left half done, and no room to mend it in.
        ExpectJournalToStart();
        ExpectNothingUnpacked();
        root.Free();
        card.Free();
        ExpectNothingLost(before, course);
        ExpectOnlyFilesOfStoredPlaces();

        if (ReadHostFile(BackupFile()) == earlierBackup)
            EXPECT_FALSE(course.operation.writesBackup && course.Succeeded());
        else
            EXPECT_EQ(RecordsInBackup(), before);
        return course;
    }

    Course Carry(const OperationKind& kind, Dice& dice, Mishap mishap, Strike strike) {
        RecordScreens journal({"--card", CardFolder(), "--camera", m_scene}, kind.journalArguments);
        Course course{kind.prepare(journal, dice)};
        const Operation& operation = course.operation;

        // The importer waits at the gate until the wire is laid.
        const fs::path gate = ScratchPath("gate");
        fs::remove(gate);
        std::optional<Command> importer;
        if (operation.commands.empty()) {
            importer.emplace(std::vector<std::string>{"sh", "-c",
                                                      R"(until [ -e "$0" ]; do sleep 0.01; done; exec "$1")", gate,
                                                      SystemProgram("Vestiga_ParserConfigFile")});
        }
        const int program = importer ? importer->Id() : journal.ProcessId();
        const std::size_t logged = journal.Log().size();
        const auto output = [&] { return importer ? importer->Errors() : journal.Log().substr(logged); };

        const auto copiesIn =
            strike.moment == Moment::AfterACopy ? std::optional(HostPath(kTemporaryFolder)) : std::nullopt;
        const DiskTripwire wire(
            program, strike.callsToPass,
            [&, phone = journal.Process().Id()] {
                if (mishap == Mishap::KillPhone || mishap == Mishap::KillBoth)
                    kill(phone, SIGKILL);
                if (mishap == Mishap::KillProgram || mishap == Mishap::KillBoth)
                    kill(program, SIGKILL);
                if (mishap == Mishap::FillDisk)
                    operation.writesBackup ? card.Fill() : root.Fill();
            },
            copiesIn);
        const auto isOver = [&] {
            return (wire.IsTripped() && mishap != Mishap::FillDisk) || Has(output(), operation.success) ||
                   Has(output(), operation.failure);
        };
        WriteHostFile(gate, "");
        for (const int command : operation.commands)
            WaitUntil([&] { return isOver() || journal.TryChoose(command); });
        EXPECT_TRUE(WaitUntil(isOver)) << "The user is told nothing.";

        course.diskCalls = wire.CallsPassed();
        course.place = wire.IsTripped() ? wire.Place() : "";
        if (wire.IsTripped() && (mishap == Mishap::KillPhone || mishap == Mishap::KillBoth))
            journal.Process().Wait();
        journal.Stop();
        if (!WaitUntil([&] { return HasEnded(program); })) {
            ADD_FAILURE() << "The program outlives its phone.";
            kill(program, SIGKILL);
        }
        course.output = output();
        return course;
    }

    const std::string m_scene = CameraScene(RGB(220, 120, 30));
    std::map<std::pair<std::string, Moment>, int> m_diskCalls;
    Tally m_outcomes{"What came of it"};
    Tally m_places{"The call before which it struck"};
};

using Kills = Mishaps;
using FullDisk = Mishaps;

TEST_F(Kills, LoseNothing) {
    PlayRounds([&](Dice& dice) { PlayRound(dice, {Mishap::KillProgram, Mishap::KillPhone, Mishap::KillBoth}); });
}

TEST_F(FullDisk, LosesNothing) {
    PlayRounds([&](Dice& dice) { PlayRound(dice, {Mishap::FillDisk}); });
}

TEST_F(FullDisk, StopsTheFirstStartWithOneLine) {
    root.Fill();
    const CommandResult start = RunCommand({"timeout", "30", SystemProgram("phone"), "start", "--headless"});
    EXPECT_EQ(start.exitCode, EXIT_FAILURE);
    EXPECT_THAT(start.errors, testing::MatchesRegex("phone: [^\n]*No space left on device\n"));

    root.Free();
    ExpectJournalToStart();
}

}  // namespace
