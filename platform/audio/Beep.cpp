/*
 * Computes a short sine tone in memory, plays it and waits for it to finish.
 */
#include "platform/audio/Beep.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/audio/WaveOut.h"

void MessageBeep() {
    constexpr DWORD kRate = 8000, kMilliseconds = 80, kPatience = 1000;
    constexpr double kPitch = 880, kPeak = 8000;

    std::array<std::int16_t, kRate * kMilliseconds / 1000> samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Half a sine wave over the 640 samples: 0 at the start, full at 320, and near 0 at the
        // end, which avoids clicks.
        const double swell = std::sin(std::numbers::pi * double(i) / samples.size());
        samples[i] = std::int16_t(kPeak * swell * std::sin(2 * std::numbers::pi * kPitch * double(i) / kRate));
    }

    WaveOut speaker;
    const Event done;
    // The wait is bounded, so a stalled device delays the caller by a second at most.
    if (speaker.Open(WAVEFORMATEX::Mono16(kRate), done) == MMSYSERR_NOERROR &&
        speaker.Write({reinterpret_cast<const BYTE*>(samples.data()), sizeof samples}) == MMSYSERR_NOERROR)
        done.Wait(kPatience);
}
