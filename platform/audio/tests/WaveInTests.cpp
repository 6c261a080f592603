// The microphone through the sound server that the machine has.

#include <chrono>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/WaveIn.h"
#include "platform/base/Threads.h"
#include "tests/support/TestSoundServer.h"

namespace {

using namespace std::chrono_literals;

constexpr DWORD kSampleRate = 8000;
constexpr DWORD kPatience = 60'000;

/// A burst holds 220.5 of the tone's periods, so each begins at the opposite sign to the one before it, and one burst
/// does not pass for another.
constexpr int kTone = 441;
constexpr auto kBurst = 500ms;

// A server that its device feeds in bursts hands the first one over only after it was said. By then the microphone
// has been open for a while, as it is when a recording starts.
TEST(LateSoundServer, HandsTheMicrophoneTheFirstBurstOfWhatWasSaid) {
    if (ChosenSoundServer() == SoundServerKind::kPipeWire)
        GTEST_SKIP() << "PipeWire hands over no sound late";
    TestSoundServer server(SoundServerKind::kPulseAudio, kTone, "pulseaudio", Microphone::Late(kBurst));

    // Less than a burst, so that all of it comes with the first one.
    std::vector<std::int16_t> heard(kSampleRate / 4);
    const Event filled;
    std::size_t recorded = 0;
    WaveIn microphone;
    ASSERT_EQ(microphone.Open(WAVEFORMATEX::Mono16(kSampleRate),
                              [&](const WAVEHDR& buffer) {
                                  recorded = buffer.recorded;
                                  filled.Set();
                              }),
              MMSYSERR_NOERROR);
    microphone.AddBuffer({heard, 0});
    ASSERT_TRUE(server.WaitForListener());
    microphone.Start();
    server.Speak();

    ASSERT_TRUE(filled.Wait(kPatience));
    ASSERT_EQ(recorded, heard.size());
    std::size_t same = 0;
    while (same < heard.size() && std::abs(heard[same] - TestSoundServer::ToneAt(kTone, same)) <= 1)
        ++same;
    EXPECT_EQ(same, heard.size()) << "the microphone heard something else than the first burst from its sample "
                                  << same << " on";
}

}  // namespace
