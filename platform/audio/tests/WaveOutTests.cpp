/*
 * Plays sounds through WaveOut and compares them with the file that the speaker's output ends up
 * in. The tests that play call PlugInMicrophone first; the one for refusals does not, and expects
 * MMSYSERR_NODRIVER for a good format. Play opens, writes, waits for the event and closes before
 * it reads the file.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/audio/WaveOut.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestMicrophone.h"

namespace {

using Samples = std::vector<std::int16_t>;

constexpr DWORD kPatience = 60'000;

std::span<const BYTE> BytesOf(const Samples& samples) {
    return {reinterpret_cast<const BYTE*>(samples.data()), samples.size() * 2};
}

/// What reached the speaker, without the silence.
Samples Play(const WAVEFORMATEX& format, std::span<const BYTE> bytes, DWORD loops) {
    const Event done;
    WaveOut speaker;
    EXPECT_EQ(speaker.Open(format, done), MMSYSERR_NOERROR);
    EXPECT_EQ(speaker.Write(bytes, loops), MMSYSERR_NOERROR);
    EXPECT_TRUE(done.Wait(kPatience));
    EXPECT_FALSE(speaker.IsPlaying());
    speaker.Close();

    const std::string raw = ReadHostFile(SpeakerFile());
    Samples heard(raw.size() / 2);
    std::copy_n(raw.data(), heard.size() * 2, reinterpret_cast<char*>(heard.data()));
    // This drops the silence around the sound, but also any zero within it, so the sounds under
    // test avoid zeros unless silence is expected.
    std::erase(heard, 0);
    return heard;
}

TEST(WaveOut, PlaysEverySampleAtThePhonesVolume) {
    PlugInMicrophone(440);
    const WAVEFORMATEX mono = WAVEFORMATEX::Mono16(22050);
    const WAVEFORMATEX stereo{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16};
    const WAVEFORMATEX eightBits{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8};

    EXPECT_EQ(Play(mono, BytesOf(Samples(3000, 77)), 1), Samples(3000, 77));
    EXPECT_EQ(Play(mono, BytesOf({1, -2}), 3), (Samples{1, -2, 1, -2, 1, -2}));
    // (0 - 128) * 256 is -32768, (129 - 128) * 256 is 256, and (255 - 128) * 256 is 32512.
    EXPECT_EQ(Play(eightBits, std::vector<BYTE>{0, 129, 255}, 1), (Samples{-32768, 256, 32512}));
    // A sound without samples must still end and set the event.
    EXPECT_EQ(Play(mono, {}, 5), Samples{});

    // The left channel, in the low word, is at full volume; the right has 0x3333 of 0xFFFF, a
    // fifth, so 1000 becomes 200. The lone 5 is half a frame and is not played.
    waveOutSetVolume(0x3333FFFF);
    EXPECT_EQ(Play(stereo, BytesOf({1000, 1000, 5}), 2), (Samples{1000, 200, 1000, 200}));
    waveOutSetVolume(0);
    EXPECT_EQ(Play(mono, BytesOf({1000}), 1), Samples{});
}

TEST(WaveOut, ResetEndsASoundAndWakesWhoWaitsForIt) {
    PlugInMicrophone(440);
    const Event done;
    const Samples sound(8000, 1);
    WaveOut speaker;
    ASSERT_EQ(speaker.Open(WAVEFORMATEX::Mono16(8000), done), MMSYSERR_NOERROR);
    // One second of sound, 100,000 times over, lasts more than 27 hours, so only Reset can end it
    // within the test.
    speaker.Write(BytesOf(sound), 100'000);
    EXPECT_EQ(speaker.Write(BytesOf(sound)), WAVERR_STILLPLAYING);
    EXPECT_FALSE(done.Wait(0));

    EXPECT_EQ(speaker.Reset(), MMSYSERR_NOERROR);
    // Waiting for no time at all shows that the event was set before Reset returned.
    EXPECT_TRUE(done.Wait(0));
    EXPECT_FALSE(speaker.IsPlaying());
}

TEST(WaveOut, RefusesWhatItCannotPlay) {
    const struct {
        WAVEFORMATEX format;
        MMRESULT result;
    } cases[] = {
        {WAVEFORMATEX::Mono16(8000), MMSYSERR_NODRIVER},
        {WAVEFORMATEX::Mono16(0), WAVERR_BADFORMAT},
        {{WAVE_FORMAT_PCM, 0, 8000, 0, 0, 16}, WAVERR_BADFORMAT},
        {{WAVE_FORMAT_PCM, 1, 8000, 0, 0, 0}, WAVERR_BADFORMAT},
        {{2, 1, 8000, 16000, 2, 16}, WAVERR_BADFORMAT},
    };
    // The bad formats give WAVERR_BADFORMAT even with no device, so the format is judged first.
    for (const auto& [format, result] : cases) {
        WaveOut speaker;
        EXPECT_EQ(speaker.Open(format, Event()), result);
        EXPECT_EQ(speaker.Write({}), MMSYSERR_INVALHANDLE);
    }
}

TEST(WaveOut, LoadsSdlOnlyWhenSoundIsUsed) {
    // The process's memory map names each library that is loaded. The first check holds only if
    // nothing earlier in this process has used sound.
    const auto isLoaded = [] { return ReadHostFile("/proc/self/maps").find("libSDL2") != std::string::npos; };
    waveOutGetVolume();
    EXPECT_FALSE(isLoaded());
    EXPECT_TRUE(waveOutGetDeviceNames().empty());
    EXPECT_TRUE(isLoaded());
}

}  // namespace
