#include "tests/support/TestMicrophone.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

#include "platform/base/Host.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr int kToneSeconds = 70;
constexpr double kAmplitude = 12'000;

/// As many as SDL hands over in one transfer at 8 kHz.
constexpr std::size_t kTransferSamples = 128;

std::int16_t ToneAt(int hertz, std::size_t sample) {
    return std::int16_t(kAmplitude * std::sin(2 * std::numbers::pi * hertz * double(sample) / kSampleRate));
}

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
        tone[i] = ToneAt(hertz, i);
    const std::filesystem::path file = ScratchPath("microphone.raw");
    WriteHostFile(file, {reinterpret_cast<const char*>(tone.data()), tone.size() * sizeof tone[0]});

    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILEIN", file.c_str(), true);
    setenv("SDL_DISKAUDIOFILE", SpeakerFile().c_str(), true);
}

StandInMicrophone::StandInMicrophone(int hertz) : m_hertz(hertz) {
    host::UseStandInMicrophone(true);
}

StandInMicrophone::~StandInMicrophone() {
    host::UseStandInMicrophone(false);
}

bool StandInMicrophone::Deliver(std::size_t samples) {
    std::vector<std::int16_t> transfer;
    bool first = true;
    for (std::size_t end = m_delivered + samples; m_delivered < end; m_delivered += transfer.size()) {
        transfer.resize(std::min(kTransferSamples, end - m_delivered));
        for (std::size_t i = 0; i < transfer.size(); ++i)
            transfer[i] = ToneAt(m_hertz, m_delivered + i);
        const auto delivered = [&] { return host::DeliverToMicrophone(transfer); };
        if (!(first ? WaitUntil(delivered) : delivered()))
            return false;
        first = false;
    }
    return true;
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
    return HearRawSound(SpeakerFile(), sampleRate);
}

HeardSound HearRawSound(const std::filesystem::path& file, int sampleRate, Silence silence) {
    // Sound begins and ends where a twentieth of a second rises above a hundredth of full scale.
    const std::vector<std::string> trim{"silence", "1", "0.05", "1%", "reverse", "silence", "1", "0.05", "1%", "reverse"};
    return Hear({"-t", "s16", "-c", "1", "-r", std::to_string(sampleRate), file},
                silence == Silence::Trimmed ? trim : std::vector<std::string>{});
}
