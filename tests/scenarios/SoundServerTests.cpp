// A voice note through the sound server that the machine has, as a desktop runs it.

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/base/Registry.h"
#include "tests/scenarios/RecordScreens.h"
#include "tests/support/TestSoundServer.h"

namespace {

using namespace std::chrono;

constexpr COLORREF kScene = RGB(220, 120, 30);
constexpr int kTone = 440;
constexpr auto kRecording = 10s;

constexpr int kButtonRow = kBarHeight + 242;
constexpr POINT kRecordButton{166, kButtonRow}, kNoPositionAnswer{120, kBarHeight + 205};

// SDL reaches PulseAudio, and PipeWire's PulseAudio server, through its pulseaudio driver, and PipeWire itself through
// its pipewire driver.
class SoundServer : public testing::TestWithParam<const char*> {};

TEST_P(SoundServer, KeepsAndPlaysAllThatWasSaidIntoTheNote) {
    const SoundServerKind kind = ChosenSoundServer();
    const std::string driver = GetParam();
    if (driver == "pipewire" && kind != SoundServerKind::kPipeWire)
        GTEST_SKIP() << "SDL's pipewire driver does not reach " << NameOf(kind);
    TestSoundServer server(kind, kTone, driver);
    // So that the name is found before the wait for it runs out, however busy the machine is.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", u"cll_timeout", DWORD{3'600'000});
    double recorded = 0;
    {
        Journal journal({"--camera", CameraScene(kScene), "--gpsd", "127.0.0.1:1", "--position", "48.1374,11.5755"});
        journal.OpenCategory(VG_CATEGORY_DINING);
        journal.Do(IDM_LIST_NEW);
        journal.TakePhoto();
        journal.AwaitScreen("PostcardView");
        journal.AwaitLog(": Munich 001\n");
        journal.TapAt(kNoPositionAnswer);
        journal.AwaitLog("PostcardView::OnGPSTimeout()");

        journal.TapAt(kRecordButton);
        journal.AwaitLog("Record start.");
        ASSERT_TRUE(server.WaitForListener());
        // From the moment that the microphone listens, as long as the user speaks, by the clock on the wall.
        const auto start = steady_clock::now();
        WaitUntil([&] { return steady_clock::now() - start >= kRecording; });
        journal.TapAt(kRecordButton);
        journal.AwaitLog("Record stop.");
        recorded = duration<double>(steady_clock::now() - start).count();

        journal.Do(IDM_POSTCARD_DONE);
        journal.Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDYES);
        journal.AwaitScreen("ListView");
    }
    const HeardSound note = Hear(StoredRecords().at(0).voice);
    EXPECT_GE(note.seconds, 9.5);
    EXPECT_NEAR(note.hertz, kTone, 10);

    RecordScreens journal;
    journal.AwaitScreen("DetailView");
    journal.TapAt(journal.kListen);
    journal.AwaitLog("DetailView::OnViewMessage(1)");
    // The speaker's sound reaches the recording of it a little later.
    EXPECT_TRUE(WaitUntil([&] { return server.HearSpeaker().seconds >= note.seconds - 0.1; }));
    const HeardSound played = server.HearSpeaker();
    EXPECT_NEAR(played.hertz, kTone, 10);

    std::printf(
        "%s through SDL's %s driver: recorded for %.2f s, the note holds %.2f s at %.0f Hz, the speaker played "
        "%.2f s at %.0f Hz.\n",
        NameOf(kind), driver.c_str(), recorded, note.seconds, note.hertz, played.seconds, played.hertz);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SoundServer, testing::Values("pulseaudio", "pipewire"),
                         [](const testing::TestParamInfo<const char*>& driver) { return std::string(driver.param); });

}  // namespace
