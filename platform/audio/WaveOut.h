#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"
#include "platform/base/Threads.h"

/// The speaker, playing one sound at a time. Every call may come from any thread; all but Open answer
/// MMSYSERR_INVALHANDLE while it is closed.
class WaveOut {
public:
    WaveOut();
    WaveOut(const WaveOut&) = delete;
    ~WaveOut();

    /// Opens the preferred output. `done` is set whenever a sound has ended or was reset, and not by opening. With no
    /// sound device it fails at once, with MMSYSERR_NODRIVER.
    MMRESULT Open(const WAVEFORMATEX& format, Event done);

    /// Starts to play a copy of the samples, `loops` times over. WAVERR_STILLPLAYING until the last sound has ended.
    MMRESULT Write(std::span<const BYTE> samples, DWORD loops = 1);

    bool IsPlaying() const;

    /// Ends the sound now.
    MMRESULT Reset();

    /// A private request to the wave driver. This one knows none: MMSYSERR_NOTSUPPORTED.
    MMRESULT Message(UINT message, DWORD first, DWORD second);

    /// Cuts off a sound that is still playing; one that has ended is heard to its end.
    MMRESULT Close();

private:
    class Stream;

    mutable std::mutex m_mutex;
    std::unique_ptr<Stream> m_stream;
};

/// The phone's volume: the left channel in the low word, the right in the high word. It is the registry value
/// HKCU\ControlPanel\Volume "Volume", full when that is missing, and holds for sounds that start afterwards.
DWORD waveOutGetVolume();
MMRESULT waveOutSetVolume(DWORD volume);

/// The product names of the outputs, by device number.
std::vector<std::u16string> waveOutGetDeviceNames();

/// The wave mapper's DRVM_MAPPER_PREFERRED_SET: the output that this process opens from now on. Nothing stands for the
/// host's default.
MMRESULT waveOutSetPreferredDevice(std::optional<UINT> device);
