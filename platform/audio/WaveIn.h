#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>

#include "platform/audio/SoundDevice.h"

/// A buffer that is lent to the microphone, and a number of the lender's choice.
struct WAVEHDR {
    std::span<std::int16_t> samples;
    DWORD dwUser;
};

/// The microphone, open for as long as this lives. Afterwards no callback runs and no buffer is touched.
class WaveIn {
public:
    /// WIM_DATA: a buffer comes back full, on the driver's thread.
    using Callback = std::function<void(const WAVEHDR& buffer)>;

    /// MMSYSERR_NODRIVER when there is no microphone.
    MMRESULT Open(const WAVEFORMATEX& format, Callback onFilled);

    /// From any thread. Buffers are filled in the order in which they were added.
    void AddBuffer(const WAVEHDR& buffer);

    /// After an Open that succeeded.
    void Start() { m_device.Run(); }

private:
    void Take(std::span<const std::int16_t> samples);
    std::optional<WAVEHDR> FillNextBuffer();

    Callback m_onFilled;
    std::size_t m_maxBacklog = 0;
    std::deque<std::int16_t> m_backlog;  ///< of the driver's thread alone

    std::mutex m_mutex;
    std::deque<WAVEHDR> m_buffers;

    SoundDevice m_device;  // last, so that it stops first
};
