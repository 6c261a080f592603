// Whatever a user does, nothing crashes, hangs or leaks. The sanitizers judge, also as each program ends.

#include <future>
#include <list>
#include <regex>

#include "engine/VestigaMgr.h"
#include "platform/base/Host.h"
#include "platform/base/Text.h"
#include "platform/windows/Windows.h"
#include "tests/soak/Operations.h"
#include "tests/soak/RandomUser.h"
#include "tests/soak/SmallDisk.h"
#include "tests/support/TestGpsd.h"
#include "tests/support/TestMicrophone.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A full round has 500 / 50 = 10 stops, each of which checks the windows, changes the surroundings
// and starts one more journal.
constexpr int kActsPerRound = 500;
constexpr int kActsPerStart = 50;

// Each is handed over whole, as a single argument. The picture that the last one names is put on
// the card by the fixture.
const std::vector<std::string> kCommandLines = {
    "-from:StartMenu",
    "-task:view_list_category",
    "-task:view_list -category:5",
    "-task:view_list -category:2 -sort_method:0",
    "-task:view_detail -category:5 -record_index:0",
    "-task:view_detail -category:5 -record_index:1 -from:Mosaro",
    "-task:create_record",
    "-task:create_record -from:VGButton -category:3",
    R"(-task:create_record -photo:"\Storage Card\picture.jpg")",
};

// Mixes empty, ordinary, broken and extreme values, each field drawn by itself, so that odd
// combinations come up too.
std::vector<TestRecord> VariedRecords(Dice& dice, int count) {
    static const std::string photos[] = {"", "no picture", PlainPhoto(RGB(200, 0, 0)),
                                         PlainPhoto(RGB(0, 0, 200), 30, 700)};
    const std::string texts[] = {"", "+49 89 1", "Улица 東京 🍜 مرحبا", std::string(511, 'n')};
    // A frame has 1 + 31 = 32 bytes, so the note has 6 + 100 * 32 = 3206. At AMR's 20 ms a frame
    // it lasts two seconds.
    const std::string silence = '\x3C' + std::string(31, '\0');
    std::string note = "#!AMR\n";
    for (int frame = 0; frame < 100; ++frame)
        note += silence;

    std::vector<TestRecord> records = NumberedRecords(count);
    for (TestRecord& record : records) {
        // Roll includes both ends, so VG_CATEGORY_ALL and the value after it are drawn as well.
        record.category = VG_CATEGORY(dice.Roll(0, VG_CATEGORY_ALL + 1));
        // substr counts bytes, not characters: the 511 letters become 12, and the Cyrillic text
        // ends inside its first Japanese character.
        record.phone = dice.Pick(texts).substr(0, 12);
        record.address = dice.Pick(texts);
        record.note = dice.Pick(texts);
        record.latitude = dice.Pick(std::array{0.0, 48.137, -90.0});
        record.longitude = dice.Pick(std::array{0.0, 11.575, -180.0});
        record.photo = dice.Pick(photos);
        // The playable note is there twice, so half of the records get it on average.
        record.voice = dice.Pick(std::array<std::string, 4>{"", note, note, "no sound"});
    }
    return records;
}

// SendMessageW returns only when the window has answered, so it is called on a thread of its own
// that can be left behind. The future of a packaged_task does not wait when it is destroyed, as
// one from std::async would. The handle is captured by value because the thread may outlive this
// call.
bool AnswersInTime(HWND window) {
    constexpr UINT kNoMessage = 0;
    std::packaged_task question([window] { SendMessageW(window, kNoMessage, 0, 0); });
    const std::future answer = question.get_future();
    std::thread(std::move(question)).detach();
    return answer.wait_for(30s) == std::future_status::ready;
}

class RandomInput : public testing::Test {
protected:
    RandomInput() {
        PlugInMicrophone(440);
        WriteHostFile(m_card / "picture.jpg", PlainPhoto(RGB(0, 150, 0), 640, 480));
        WriteHostFile(m_card / "broken.jpg", "no picture");
    }

    // Makes a backup from a first few records, adds more to the store, then lets the random user
    // loose on a running phone. What must hold at the end is checked after the phone has stopped.
    void PlayRound(Dice& dice) {
        CVestigaMgr store;
        ASSERT_TRUE(store.Init() && store.DeleteAllItems() == VG_OK);
        // The small disk cannot export more than a few dozen. An import of these meets duplicates.
        StoreRecords(VariedRecords(dice, dice.Roll(1, 12)));
        BackUpStore();
        // The last choice is sized to bring the store to one below its limit: with 12 records
        // stored, it asks for kMaxRecords - 13.
        StoreRecords(VariedRecords(
            dice, dice.Pick(std::array{0, 30, 30, CVestigaMgr::kMaxRecords - 1 - store.getTotalRecordCount()})));
        host::SetClockSpeed(dice.Pick(std::array{2, 5, 10}));

        // A Command can be neither copied nor moved. A list builds each in place and leaves it
        // there, which a vector could not.
        std::list<Command> starts;
        Journal phone({"--card", m_card, "--camera", m_scene, "--gpsd", m_gpsd.Address(), "--position", "48.1,11.5"});
        RandomUser user(dice);
        for (int act = 1; act <= kActsPerRound && !HasFailure(); ++act) {
            // Taken before the act, so the tally shows the screens that the input met, not those
            // it led to.
            m_screens.Count(CurrentScreen(phone));
            m_acts.Count(user.Act());
            // Some input comes faster than it is taken.
            EXPECT_TRUE(dice.OneIn(4) || user.AwaitAnswer()) << "The program in front takes no input.";
            std::this_thread::sleep_for(host::RealDuration(dice.Pick(std::array{0, 0, 50, 100, 500})));
            if (act % kActsPerStart != 0)
                continue;
            for (const HWND window : EnumWindows())
                EXPECT_TRUE(AnswersInTime(window)) << ToUtf8(GetClassNameW(window)) << " hangs.";
            dice.OneIn(2) ? m_gpsd.SetFix(48.137, 11.575) : m_gpsd.LoseFix();
            // A full disk stays full until the next stop, so the following 50 acts run without
            // space.
            dice.OneIn(4) ? m_root.Fill() : m_root.Free();
            starts.emplace_back(JournalStart(dice.Pick(kCommandLines)));
        }
        if (HasFailure())
            std::cerr << "---- the last input\n" << user.RecentActs();

        // The journals started on the side are expected to end with the phone, so it has to stop
        // before they are waited for.
        phone.Stop();
        for (Command& start : starts) {
            ASSERT_TRUE(WaitUntil([&] { return !start.IsRunning(); })) << "A journal outlives its phone.";
            // A program that was killed by a signal has minus its number as exit code, such as -11
            // for SIGSEGV. Ordinary exit codes pass, whatever they are.
            EXPECT_GE(start.Wait().exitCode, 0);
        }
        EXPECT_FALSE(phone.HasLogged("does not close and is killed"));
        m_root.Free();
        // Running out of space must not make the store or the registry look damaged.
        EXPECT_FALSE(m_root.HasSetAside());
        CountEvents(phone.Log());
    }

private:
    /// As from a terminal, but into the phone's log.
    static std::vector<std::string> JournalStart(const std::string& commandLine) {
        // The program, its command line and the log are the script's $0, $1 and $2, so the shell
        // does not interpret the quotes and backslashes in them. With exec the program takes the
        // shell's place, and Command sees its exit code. The log is appended to, as others write
        // to it too.
        return {"sh",
                "-c",
                R"(exec "$0" --command-line "$1" 2>>"$2")",
                SystemProgram("VelmoVestiga"),
                commandLine,
                host::Root() / "debug.log"};
    }

    // The view is the word before the last "::OnViewShow()" of the log, so
    // "ListView::OnViewShow()" gives ListView. Until another one is logged, the last view stays
    // remembered. A window that is not the journal's goes by its class and title.
    std::string CurrentScreen(Journal& phone) {
        const std::string log = phone.Log();
        if (const std::size_t end = log.rfind("::OnViewShow()"); end != log.npos) {
            const std::size_t begin = log.rfind(' ', end) + 1;
            m_view = log.substr(begin, end - begin);
        }
        const HWND front = GetForegroundWindow();
        const std::string windowClass = ToUtf8(GetClassNameW(front));
        if (windowClass == Journal::kWindowClass)
            return m_view;
        return front ? windowClass + " \"" + ToUtf8(GetWindowTextW(front)) + '"' : "Idle";
    }

    void CountEvents(const std::string& log) {
        // A message is matched only as far as its letters and spaces go, so those that differ just
        // in a number after that count as one.
        const std::regex event(
            R"(Message: [A-Za-z ]+|Record start|PostcardView::Save|New Photo|New Voice|WinMain end|)"
            R"(MediaEventListener\(3\)|OnPickOnGMapsNotify|CategoryView::\w+port|is already in your journal)");
        for (std::sregex_iterator found(log.begin(), log.end(), event), end; found != end; ++found)
            m_events.Count(found->str());
    }

    // Declared first, so that the disk is mounted before the other members are made and goes after
    // them.
    const SmallRoot m_root;
    const fs::path m_card = CardFolder();
    const std::string m_scene = CameraScene(RGB(220, 120, 30));
    TestGpsd m_gpsd;
    std::string m_view;
    // One fixture serves all rounds of the test, so the tallies add up over them and print once at
    // the end.
    Tally m_events{"What it brought about"};
    Tally m_screens{"The screen that it met"};
    Tally m_acts{"The input"};
};

TEST_F(RandomInput, BreaksNothing) {
    PlayRounds([&](Dice& dice) { PlayRound(dice); });
}

}  // namespace
