#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/base/Types.h"

/// Gives this process, and the programs that it starts from now on, a microphone that hears a steady tone (at 8 kHz,
/// for over a minute of each recording) and a speaker that writes to a file. Call it before any sound is used.
void PlugInMicrophone(int hertz);

/// A microphone that hears a steady tone at 8 kHz, for this process and the programs that it starts from now on, and
/// hands it over late, as a sound server does: each burst of that many milliseconds only once it has been said by the
/// layer's clock. Its closing waits for its next burst. Make it before any sound is used.
class StandInMicrophone {
public:
    /// A driver's transfer of 128 samples at a time.
    static constexpr DWORD kSteady = 16;

    StandInMicrophone(int hertz, DWORD burst);
    StandInMicrophone(const StandInMicrophone&) = delete;
    ~StandInMicrophone();

    /// When it began to listen, by the layer's clock, once it listens later than `after`.
    std::optional<DWORD> AwaitListening(DWORD after);

    /// By the layer's clock, since it began to listen.
    DWORD Said() const;
    bool AwaitSaid(DWORD milliseconds) const;

private:
    DWORD m_since = 0;
};

/// The frames of 20 ms in a note at 12.2 kbit/s.
std::size_t AmrFrames(std::string_view note);

/// The raw 16-bit samples that the speaker has played since it was last opened.
std::filesystem::path SpeakerFile();

/// After PlugInMicrophone: microphone and speaker hand over sound many times faster than it plays, for a test that has
/// sped up the clock as well and waits for a recording to run its course.
void SpeedUpSound();

/// What sox hears in a file. All 0 when it cannot read it.
struct HeardSound {
    double seconds = 0;
    double hertz = 0;  ///< the strongest frequency, to about 2 Hz at 8 kHz
    double peak = 0;   ///< 1 is full scale
};

/// Of a mono sound of that rate.
HeardSound HearSpeaker(int sampleRate = 8000);

enum class Silence {
    Kept,
    Trimmed,  ///< before and after the sound
    Removed,  ///< also within it, so that only the sound is counted
};

HeardSound HearAmrFile(const std::filesystem::path& file, Silence silence = Silence::Kept);

/// Of raw 16-bit mono samples; trimmed, without the silence before and after the sound.
HeardSound HearRawSound(const std::filesystem::path& file, int sampleRate, Silence silence = Silence::Kept);
