#include "tests/support/TestMicrophone.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kToneSeconds = 70;
constexpr double kAmplitude = 12'000;

HeardSound Hear(std::vector<std::string> input) {
    input.insert(input.begin(), "sox");
    input.insert(input.end(), {"-n", "stat", "-freq"});
    const CommandResult result = RunCommand(input);
    if (result.exitCode != 0)
        return {};

    // Lines of "frequency power" for each stretch of the sound, then the totals.
    HeardSound sound;
    double strongest = 0;
    std::istringstream lines(result.errors);
    for (std::string line; std::getline(lines, line);) {
        double hertz = 0, power = 0;
        if (std::sscanf(line.c_str(), "%lf %lf", &hertz, &power) == 2 && power > strongest) {
            strongest = power;
            sound.hertz = hertz;
        }
        std::sscanf(line.c_str(), "Length (seconds): %lf", &sound.seconds);
        std::sscanf(line.c_str(), "Maximum amplitude: %lf", &sound.peak);
    }
    return sound;
}

}  // namespace

void PlugInMicrophone(int hertz) {
    std::vector<std::int16_t> tone(kSampleRate * kToneSeconds);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::int16_t(kAmplitude * std::sin(2 * std::numbers::pi * hertz * double(i) / kSampleRate));
    const std::filesystem::path file = ScratchPath("microphone.raw");
    WriteHostFile(file, {reinterpret_cast<const char*>(tone.data()), tone.size() * sizeof tone[0]});

    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILEIN", file.c_str(), true);
    setenv("SDL_DISKAUDIOFILE", SpeakerFile().c_str(), true);
}

std::filesystem::path SpeakerFile() {
    return ScratchPath("speaker.raw");
}

void SpeedUpSound() {
    // Each transfer holds 16 ms of sound, and waits this long.
    setenv("SDL_DISKAUDIODELAY", "1", true);
}

HeardSound HearAmrFile(const std::filesystem::path& file) {
    return Hear({"-t", "amr-nb", file});
}

HeardSound HearSpeaker(int sampleRate) {
    return Hear({"-t", "s16", "-c", "1", "-r", std::to_string(sampleRate), SpeakerFile()});
}
