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
    /// How many of the samples the microphone filled: all of them, but for the last buffer after Stop.
    std::size_t recorded = 0;
};

/// The microphone, open for as long as this lives. Afterwards no callback runs and no buffer is touched.
///
/// A desktop's sound server may hand over seconds of sound at once and then nothing for as long. What the lent buffers
/// cannot take waits here, and fills the next buffer the moment that it is lent.
class WaveIn {
public:
    /// WIM_DATA: a buffer comes back full, one at a time and in order. It runs on the driver's thread, or on the thread
    /// that lends a buffer while sound waits, and it calls nothing of this.
    using Callback = std::function<void(const WAVEHDR& buffer)>;

    /// MMSYSERR_NODRIVER when there is no microphone.
    MMRESULT Open(const WAVEFORMATEX& format, Callback onFilled);

    /// From any thread but the callback's. Buffers are filled in the order in which they were added.
    void AddBuffer(const WAVEHDR& buffer);

    /// After an Open that succeeded.
    void Start() { m_device.Run(); }

    /// Takes no more sound. What the microphone delivered before still fills the buffers that wait and those lent
    /// later, the last of them in part, on the thread that calls this or lends them.
    void Stop();

private:
    void Take(std::span<const std::int16_t> samples);
    void Deliver();
    std::optional<WAVEHDR> FillNextBuffer();

    Callback m_onFilled;
    std::size_t m_maxBacklog = 0;

    /// Held while a buffer is filled and handed back, so that buffers come back in the order of their sound.
    std::mutex m_deliveryMutex;

    std::mutex m_mutex;
    std::deque<std::int16_t> m_backlog;
    std::deque<WAVEHDR> m_buffers;
    bool m_stopped = false;

    SoundDevice m_device;  // last, so that it stops first
};
