#include "tests/support/TestMicrophone.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "platform/base/Clock.h"
#include "platform/base/Host.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kToneSeconds = 70;
constexpr double kAmplitude = 12'000;

// At 1000 Hz a period has 8 samples, so sample 2 is the crest, 12000.
std::int16_t ToneAt(int hertz, std::size_t sample) {
    return std::int16_t(kAmplitude * std::sin(2 * std::numbers::pi * hertz * double(sample) / kSampleRate));
}

// Sends the sound through the effects to sox's null output, so that only the statistics remain.
// The stat effect prints them on the error stream, which is why result.errors is parsed.
HeardSound Hear(std::vector<std::string> input, const std::vector<std::string>& effects = {}) {
    input.insert(input.begin(), "sox");
    input.push_back("-n");
    input.insert(input.end(), effects.begin(), effects.end());
    input.insert(input.end(), {"stat", "-freq"});
    const CommandResult result = RunCommand(input);
    if (result.exitCode != 0)
        return {};

    // Lines of "frequency power" for each stretch of the sound, then the totals.
    HeardSound sound;
    double strongest = 0;
    std::istringstream lines(result.errors);
    for (std::string line; std::getline(lines, line);) {
        double hertz = 0, power = 0;
        // Lines of totals do not start with two numbers and fail here. Of equally strong
        // frequencies the first is kept.
        if (std::sscanf(line.c_str(), "%lf %lf", &hertz, &power) == 2 && power > strongest) {
            strongest = power;
            sound.hertz = hertz;
        }
        // On a line with another label sscanf stores nothing, so a value found earlier stays.
        std::sscanf(line.c_str(), "Length (seconds): %lf", &sound.seconds);
        std::sscanf(line.c_str(), "Maximum amplitude: %lf", &sound.peak);
    }
    return sound;
}

std::filesystem::path WriteTone(int hertz, std::string_view name) {
    std::vector<std::int16_t> tone(kSampleRate * kToneSeconds);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = ToneAt(hertz, i);
    const std::filesystem::path file = ScratchPath(name);
    // 8000 * 70 samples of 2 bytes make 1,120,000 bytes, without a header.
    WriteHostFile(file, {reinterpret_cast<const char*>(tone.data()), tone.size() * sizeof tone[0]});
    return file;
}

}  // namespace

void PlugInMicrophone(int hertz) {
    const std::filesystem::path file = WriteTone(hertz, "microphone.raw");

    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILEIN", file.c_str(), true);
    setenv("SDL_DISKAUDIOFILE", SpeakerFile().c_str(), true);
}

StandInMicrophone::StandInMicrophone(int hertz, DWORD burst) {
    host::UseStandInMicrophone(host::StandInMicrophone{WriteTone(hertz, "stand-in microphone.raw"), burst});
}

StandInMicrophone::~StandInMicrophone() {
    host::UseStandInMicrophone(std::nullopt);
}

std::optional<DWORD> StandInMicrophone::AwaitListening(DWORD after) {
    std::optional<DWORD> since;
    WaitUntil([&] {
        since = host::StandInMicrophoneListensSince();
        // The signed difference stays right when the tick count wraps: 0x10 is 32 ms after
        // 0xFFFFFFF0.
        return since && LONG(*since - after) >= 0;
    });
    // The wait may have run out with an older time in `since`, so it is tested again.
    if (!since || LONG(*since - after) < 0)
        return std::nullopt;
    m_since = *since;
    return since;
}

// Counts from m_since, which only a successful AwaitListening sets.
DWORD StandInMicrophone::Said() const {
    return GetTickCount() - m_since;
}

bool StandInMicrophone::AwaitSaid(DWORD milliseconds) const {
    return WaitUntil([&] { return Said() >= milliseconds; });
}

// An incomplete last frame is not counted: 1606 bytes are (1606 - 6) / 32 = 50 frames, one second.
std::size_t AmrFrames(std::string_view note) {
    constexpr std::size_t kHeader = 6, kFrame = 32;
    return note.size() < kHeader ? 0 : (note.size() - kHeader) / kFrame;
}

std::filesystem::path SpeakerFile() {
    return ScratchPath("speaker.raw");
}

void SpeedUpSound() {
    // Each transfer holds 16 ms of sound, and waits this long.
    setenv("SDL_DISKAUDIODELAY", "1", true);
}

namespace {

// Sound begins and ends where a twentieth of a second rises above a hundredth of full scale.
std::vector<std::string> SilenceEffects(Silence silence) {
    switch (silence) {
    case Silence::Kept:
        return {};
    case Silence::Trimmed:
        // The effect trims only the beginning, so the sound is reversed to trim its end and then
        // reversed back.
        return {"silence", "1", "0.05", "1%", "reverse", "silence", "1", "0.05", "1%", "reverse"};
    case Silence::Removed:
        // The negative count makes sox go on after a pause and cut later ones too.
        return {"silence", "1", "0.05", "1%", "-1", "0.05", "1%"};
    }
    return {};
}

}  // namespace

HeardSound HearAmrFile(const std::filesystem::path& file, Silence silence) {
    return Hear({"-t", "amr-nb", file}, SilenceEffects(silence));
}

HeardSound HearSpeaker(int sampleRate) {
    return HearRawSound(SpeakerFile(), sampleRate);
}

HeardSound HearRawSound(const std::filesystem::path& file, int sampleRate, Silence silence) {
    // Raw samples do not describe themselves, so sox is told their type, channels and rate.
    return Hear({"-t", "s16", "-c", "1", "-r", std::to_string(sampleRate), file}, SilenceEffects(silence));
}
