#pragma once

#include <cstddef>
#include <filesystem>

/// Gives this process, and the programs that it starts from now on, a microphone that hears a steady tone (at 8 kHz,
/// for over a minute of each recording) and a speaker that writes to a file. Call it before any sound is used.
void PlugInMicrophone(int hertz);

/// A microphone of this process that hears a steady tone at 8 kHz only when the test delivers it, as a sound server
/// that hands over seconds of sound at once would. Make it before any sound is used.
class StandInMicrophone {
public:
    explicit StandInMicrophone(int hertz);
    StandInMicrophone(const StandInMicrophone&) = delete;
    ~StandInMicrophone();

    /// Waits for a microphone to run, then hands it that many more samples of the tone, in the small transfers of a
    /// driver, on this thread. False when none ran or it stopped midway.
    bool Deliver(std::size_t samples);

private:
    int m_hertz;
    std::size_t m_delivered = 0;
};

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

HeardSound HearAmrFile(const std::filesystem::path& file);

/// Of a mono sound of that rate.
HeardSound HearSpeaker(int sampleRate = 8000);

enum class Silence { Kept, Trimmed };

/// Of raw 16-bit mono samples; trimmed, without the silence before and after the sound.
HeardSound HearRawSound(const std::filesystem::path& file, int sampleRate, Silence silence = Silence::Kept);
