#pragma once

#include <atomic>
#include <variant>

#include "camera/helpers/ForcedSound.h"
#include "platform/audio/WaveOut.h"

namespace CamGFunc {

inline constexpr DWORD SND_SYNC = 0;
inline constexpr DWORD SND_ASYNC = 0x1;
inline constexpr DWORD SND_LOOP = 0x8;

struct WaveResource {
    UINT id;
    HMODULE module;
};

/// Nothing, a file name or a resource.
using Sound = std::variant<std::monostate, std::u16string, WaveResource>;

enum class AudioMode { Plain, Shutter };

/// Plays one wave at a time. InitSound, CamPlaySound and ReleaseSound are for the window thread, the rest for any.
class SoundPlayer {
public:
    ~SoundPlayer() { ReleaseSound(); }

    void InitSound(AudioMode mode);

    /// Ends what plays, and waits for its thread.
    void ReleaseSound();

    /// Ends the sound that plays and starts this one. A sound that is looped plays in the background too.
    bool CamPlaySound(const Sound& sound, DWORD flags, DWORD loopCount = 1);

    /// These return when the sound has ended. A wave is a header of 44 bytes and the samples.
    MMRESULT PlayWave(std::span<const BYTE> wave, DWORD loops);
    MMRESULT PlayWaveFile(std::u16string_view path, DWORD loops);
    MMRESULT PlayWaveResource(const WaveResource& resource, DWORD loops);

    MMRESULT StopSound() { return m_device.Reset(); }

private:
    MMRESULT PlayPending(const Sound& sound, DWORD loops);
    void WaitWhilePending() const;
    MMRESULT PlayOnDevice(const WAVEFORMATEX& format, std::span<const BYTE> samples, DWORD loops);
    bool IsForcedShutter() const { return m_forced && m_mode == AudioMode::Shutter; }

    std::mutex m_lock;  ///< held for a whole playback; guards the next three
    bool m_settingsRead = false;
    ForcedSound m_forced;
    AudioMode m_mode = AudioMode::Plain;

    WaveOut m_device;
    std::atomic<int> m_pending = 0;
    Thread m_thread;
};

}  // namespace CamGFunc
