// The journal on a headless phone, with a full store or importing from the card.

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "app/MainWnd.h"
#include "bench/Backups.h"
#include "bench/Figure.h"
#include "platform/base/Host.h"
#include "platform/base/Processes.h"
#include "platform/graphics/Theme.h"
#include "platform/windows/Display.h"
#include "tests/scenarios/Journal.h"
#include "tests/scenarios/RecordScreens.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestPhone.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Tools.h"
#include "ui/drawing/Drawing.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMilliseconds = 1000.0 / 60;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void FillStore() {
    const std::string photo = Convert({"-size", "400x400", "plasma:", "-quality", "90", "jpeg:-"});
    auto records = NumberedRecords(CVestigaMgr::kMaxRecords, photo);
    // A row without a voice note looks for one among all the others.
    for (std::size_t index = 0; index < records.size(); index += 2)
        records[index].voice = "#!AMR\n";
    StoreRecords(records);
}

std::vector<std::string> JournalOnList() {
    return {SystemProgram("VelmoVestiga"), "-task:view_list"};
}

/// The journal's own window in this process, showing the list with its first hundred thumbnails.
class ListWindow : public MainWnd {
public:
    ListWindow() {
        const std::u16string program = GetModuleFileNameW();
        for (const std::u16string kind : {u".0409.strings", u".0409.menus"})
            WritePhoneFile(program.substr(0, program.rfind(u'.')) + kind,
                           ReadPhoneFile(u"\\Windows\\VelmoVestiga" + kind));
        Create(nullptr, u"VelmoVestiga", u"Viravudi", 0, u"-task:view_list");
        const auto start = Clock::now();
        (void)PumpUntil([&] { return SecondsSince(start) > 3; });
    }

    /// Throws the list upward as fast as it goes.
    void Fling() {
        const auto pen = [this](UINT message, int y) { SendMessageW(GetHandle(), message, 0, MAKELONG(120, y)); };
        pen(WM_LBUTTONDOWN, 250);
        for (int y = 210; y >= 90; y -= 40)
            pen(WM_MOUSEMOVE, y);
        pen(WM_LBUTTONUP, 90);
    }
};

/// Flings the list again and again, and ends the message loop after that many frames.
class Scroller : public IAnimation {
public:
    Scroller(ListWindow& window, int frames) : m_window(window), m_frames(frames) {}

private:
    bool Start() override { return true; }
    bool Step() override {
        constexpr int kFramesPerFling = 30;
        if (GetFrame() % kFramesPerFling == 0)
            m_window.Fling();
        if (GetFrame() == m_frames)
            PostQuitMessage(0);
        return true;
    }

    ListWindow& m_window;
    int m_frames;
};

bool ListIsOnScreen() {
    static const UniqueBitmap pixel(CreateCompatibleBitmap(nullptr, 1, 1));
    BitBlt(BitmapDC(pixel.get()), 0, 0, 1, 1, WindowDC({}), kScreenWidth - 4, kBarHeight + 20);
    return *GetObject(pixel.get())->Row<WORD>(0) == ToRgb565(theme::kTint);
}

double Megabytes(int process, const std::string& kind) {
    const std::string usage = ReadHostFile("/proc/" + std::to_string(process) + "/smaps_rollup");
    return std::stod(usage.substr(usage.find('\n' + kind + ':') + kind.size() + 2)) * 1024 / 1e6;
}

/// Imports from the card through the journal's screens, and answers how long each import took from the answer Yes to
/// its message, and whether the journal held the ten places after every one.
class ImportFromCard {
public:
    static constexpr char kFileOnPhone[] = R"(\Storage Card\Viravudi\Viravudi.vdb)";

    ImportFromCard() : m_journal({"--card", m_card}) {}

    std::filesystem::path Backup() const { return m_card / "Viravudi" / "Viravudi.vdb"; }

    double MedianSeconds(TextId message, const std::vector<std::string>& arguments) {
        constexpr int kRounds = 3;
        bool asked = false;
        const double seconds = ::MedianSeconds(
            kRounds,
            [&] {
                m_journal.Do(IDYES);
                m_journal.AwaitMessage(message, arguments);
            },
            [&] {
                if (std::exchange(asked, true))
                    Count(message);
                m_journal.Do(IDM_IMPORT);
                m_journal.AwaitMessage(IDS_ASK_IMPORT, {kFileOnPhone});
            });
        Count(message);
        return seconds;
    }

    bool HeldTheTenPlaces() const { return m_heldTheTenPlaces; }

private:
    /// Closes the message, counts the places that came in, and deletes them for the next import. The message is kept as
    /// a screenshot where $VESTIGA_SCREENSHOTS asks for it, to show what the figure waits for.
    void Count(TextId message) {
        m_journal.Shoot("import-from-card-" + std::to_string(message));
        m_journal.Do(IDOK);
        // Only a screen that is idle again has its own menu.
        m_journal.Do(IDM_DELETE_ALL);
        m_journal.AwaitMessage(IDS_ASK_DELETE_ALL);
        m_heldTheTenPlaces = m_heldTheTenPlaces && StoredNames().size() == kPlacesBeforeTheDamage;
        m_journal.Do(IDYES);
    }

    static std::filesystem::path Card() {
        const std::filesystem::path card = ScratchPath("card");
        std::filesystem::create_directories(card / "Viravudi");
        return card;
    }

    const std::filesystem::path m_card = Card();
    Journal m_journal;
    bool m_heldTheTenPlaces = true;
};

}  // namespace

FIGURE(JournalScrollFrameRate) {
    constexpr int kFrames = 300;
    constexpr double kTolerance = 1.01;
    FillStore();
    const TestPhone phone;
    ListWindow window;
    Scroller scroller(window, kFrames);
    AnimationManager::Instance().Add(scroller);
    const auto start = Clock::now();
    window.Run();
    ReportLimit(state, SecondsSince(start) * 1000 / kFrames, kFrameMilliseconds * kTolerance, "ms between frames");
}

/// A frame of a drag, which draws every row. One of a flight draws only the band that came into view.
FIGURE(JournalScrollFrameDrawing) {
    FillStore();
    const TestPhone phone;
    ListWindow window;
    const RECT client = GetClientRect(window.GetHandle());
    const UniqueBitmap page(CreateCompatibleBitmap(nullptr, client.Width(), client.Height()));
    const BitmapDC buffer(page.get());
    auto& list = *window.GetSkinBuilder().FindControl<CBmpListView>(u"listview");

    const double seconds = MedianSeconds(
        200,
        [&] {
            window.GetListView().Draw(buffer, client);
            CopyArea(WindowDC(window.GetHandle()), client.Inset(0, 1), buffer);
        },
        [&] { list.SetScrollOffset(list.GetScrollOffset() - 25); });
    ReportLimit(state, seconds * 1000, kFrameMilliseconds / 8, "ms");
}

FIGURE(JournalStartToFirstPaint) {
    constexpr int kRounds = 15;
    FillStore();
    const TestPhone phone;
    std::optional<Command> journal;
    const double measured = MedianSeconds(
        kRounds,
        [&] {
            journal.emplace(JournalOnList());
            while (!ListIsOnScreen() && journal->IsRunning())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        },
        [&] {
            journal.reset();
            WaitUntil([] { return !ListIsOnScreen(); });
        });
    if (!journal->IsRunning())
        return state.SkipWithError("The journal has ended.");
    const double reference = MedianSeconds(kRounds, [] { RunCommand({TestPeer("bare_pango_line")}); });
    ReportRatio(state, measured, reference, 4, "one line with Pango");
}

FIGURE(JournalMemory) {
    FillStore();
    TestPhone phone;
    const Command journal(JournalOnList());
    WaitUntil(ListIsOnScreen);
    for (int fling = 0; fling < 10; ++fling) {
        phone.Drag(120, 280, 120, 40, 60);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    ReportLimit(state, Megabytes(journal.Id(), "Pss"), 40, "MB");
}

/// What is private to the process, so that neither other processes nor the host's file cache have a say.
FIGURE(JournalMemoryGrowth) {
    constexpr int kRoundsToWarmUp = 20, kRounds = 200, kRowsOnScreen = 4;
    FillStore();
    host::SetClockSpeed(20);
    RecordScreens journal({}, {"-task:view_list"});
    journal.AwaitScreen("ListView");
    const auto megabytesAfter = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            journal.TapRow(round % kRowsOnScreen);
            journal.OpenEditor();
            journal.EnterBox(RecordScreens::kNote);
            journal.Type(round / kRowsOnScreen % 2 ? "\b" : "x");
            journal.Save();
            journal.Do(IDM_DETAIL_BACK);
            journal.AwaitScreen("ListView");
        }
        return Megabytes(journal.ProcessId(), "Anonymous");
    };
    const double atFirst = megabytesAfter(kRoundsToWarmUp);
    // The allocator takes memory and gives it back in steps of 0.13 MB.
    ReportLimit(state, megabytesAfter(kRounds) - atFirst, 0.25, "MB in 200 rounds");
}

/// From the answer Yes to the message, the screen importing one place a tick at the clock's real pace.
FIGURE(ImportOfTenPlacesBeforeDamageFromCard) {
    try {
        ImportFromCard card;
        WriteTenPlacesThenSmallOnes(card.Backup());
        const double damaged = card.MedianSeconds(IDS_IMPORT_STOPPED_DAMAGED, {std::to_string(kPlacesBeforeTheDamage)});
        WriteTenPlaces(card.Backup());
        const double whole = card.MedianSeconds(IDS_IMPORT_DONE, {});
        if (!card.HeldTheTenPlaces())
            return state.SkipWithError("The ten places did not come in.");
        ReportRatio(state, damaged, whole, 1.5, "importing the ten places alone");
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
