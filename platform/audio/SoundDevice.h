#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"

/// One stream to the host's speaker or from its microphone, in 16-bit samples. All that this room asks of SDL.
class SoundDevice {
public:
    /// Called on the device's thread, to fill the samples or to take them. Those to fill begin as silence.
    using Transfer = std::function<void(std::span<std::int16_t> samples)>;

    SoundDevice();
    SoundDevice(const SoundDevice&) = delete;

    /// Waits for a transfer that is under way, and for the speaker to play what it was given. A microphone may first
    /// wait for the sound server's next burst.
    ~SoundDevice();

    /// Both leave the device paused.
    MMRESULT OpenSpeaker(const WAVEFORMATEX& format, Transfer fill);
    MMRESULT OpenMicrophone(const WAVEFORMATEX& format, Transfer take);

    /// Both wait for a transfer that is under way, so hold no lock that it takes.
    void Run();
    void Pause();

    /// A speaker plays what it was handed only once the device's and the sound server's buffers have passed it on. A
    /// sound has been heard when this much silence has been handed over after it.
    static constexpr DWORD kSpeakerLagMilliseconds = 250;

    static std::vector<std::string> SpeakerNames();

    /// Empty for the host's default.
    static void PreferSpeaker(std::string name);

private:
    enum class Direction { Out, In };

    MMRESULT Open(Direction direction, const std::string& name, const WAVEFORMATEX& format, Transfer transfer);
    void Listen(bool listening);

    class StandIn;

    Transfer m_transfer;
    std::uint32_t m_id = 0;
    Direction m_direction = Direction::Out;
    /// Of a microphone, which SDL runs from its opening on: whether its sound goes to the transfer.
    std::atomic<bool> m_listening = false;
    std::unique_ptr<StandIn> m_standIn;
};
