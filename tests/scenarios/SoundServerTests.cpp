// A voice note through the sound server that the machine has, as a desktop runs it.

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/base/Registry.h"
#include "tests/scenarios/RecordScreens.h"
#include "tests/support/TestSoundServer.h"

namespace {

using namespace std::chrono;

constexpr COLORREF kScene = RGB(220, 120, 30);
constexpr int kTone = 440;
constexpr auto kRecording = 10s;
constexpr auto kBurst = 3s;

constexpr int kButtonRow = kBarHeight + 242;
constexpr POINT kRecordButton{166, kButtonRow}, kNoPositionAnswer{120, kBarHeight + 205};

/// Records a note on the create-record screen and stores the place. The user starts to speak once the microphone
/// listens, through `speak`, which gives that moment, and speaks for `length` by the clock on the wall. Gives how long
/// the user spoke, until the tap on Stop.
double RecordANote(TestSoundServer& server, seconds length, const std::function<steady_clock::time_point()>& speak) {
    // So that the name is found before the wait for it runs out, however busy the machine is.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga", u"cll_timeout", DWORD{3'600'000});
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
    EXPECT_TRUE(server.WaitForListener());
    const auto start = speak();
    WaitUntil([&] { return steady_clock::now() - start >= length; });
    journal.TapAt(kRecordButton);
    const double spoken = duration<double>(steady_clock::now() - start).count();
    journal.AwaitLog("Record stop.");

    journal.Do(IDM_POSTCARD_DONE);
    journal.Answer(IDS_ASK_SAVE_WITHOUT_POSITION, IDYES);
    journal.AwaitScreen("ListView");
    return spoken;
}

// SDL reaches PulseAudio, and PipeWire's PulseAudio server, through its pulseaudio driver, and PipeWire itself through
// its pipewire driver.
class SoundServer : public testing::TestWithParam<const char*> {};

TEST_P(SoundServer, KeepsAndPlaysAllThatWasSaidIntoTheNote) {
    const SoundServerKind kind = ChosenSoundServer();
    const std::string driver = GetParam();
    if (driver == "pipewire" && kind != SoundServerKind::kPipeWire)
        GTEST_SKIP() << "SDL's pipewire driver does not reach " << NameOf(kind);
    TestSoundServer server(kind, kTone, driver);
    const double recorded = RecordANote(server, kRecording, [] { return steady_clock::now(); });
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

// A server that its device feeds in bursts hands each over only after it was said: the last one after Stop.
TEST(LateSoundServer, KeepsInTheNoteAllThatWasSaidUntilStop) {
    const SoundServerKind kind = ChosenSoundServer();
    // Its pipe source fills a burst that is late with silence, and plays the burst after it: for a recording the sound
    // then comes steadily, a burst behind what was said, so nothing comes late.
    if (kind == SoundServerKind::kPipeWire)
        GTEST_SKIP() << "PipeWire hands over no sound late";
    TestSoundServer server(kind, kTone, "pulseaudio", Microphone::Late(kBurst));
    // Stop comes in the middle of a burst.
    const double spoken = RecordANote(server, kRecording, [&] { return server.Speak(); });
    // A server that fills a gap with silence and hands the late sound over after it would keep the length, not the
    // words.
    const HeardSound note = Hear(StoredRecords().at(0).voice, Silence::Removed);
    EXPECT_NEAR(note.seconds, spoken, 0.1);
    EXPECT_NEAR(note.hertz, kTone, 10);
    std::printf(
        "%s with a microphone in bursts of %.1f s: spoken for %.2f s, the note holds %.2f s of it at %.0f Hz.\n",
        NameOf(kind), duration<double>(kBurst).count(), spoken, note.seconds, note.hertz);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SoundServer, testing::Values("pulseaudio", "pipewire"),
                         [](const testing::TestParamInfo<const char*>& driver) { return std::string(driver.param); });

}  // namespace
