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
    /// How many of the samples the microphone filled: all of them, but for the buffers that come back at the end.
    std::size_t recorded = 0;
};

/// The microphone, open for as long as this lives. Afterwards no callback runs and no buffer is touched.
///
/// A desktop's sound server may hand over seconds of sound at once and then nothing for as long, and it hands each
/// burst over only after it was said. What the lent buffers cannot take waits here, up to a whole note, and fills the
/// next buffer the moment that it is lent.
class WaveIn {
public:
    /// WIM_DATA: a buffer comes back full, one at a time and in order. It runs on the driver's thread, or on the thread
    /// that lends a buffer or ends the sound while sound waits, and it calls nothing of this.
    using Callback = std::function<void(const WAVEHDR& buffer)>;

    /// MMSYSERR_NODRIVER when there is no microphone.
    MMRESULT Open(const WAVEFORMATEX& format, Callback onFilled);

    /// From any thread but the callback's. Buffers are filled in the order in which they were added.
    void AddBuffer(const WAVEHDR& buffer);

    /// After an Open that succeeded: the microphone listens from now on.
    void Start();

    /// When Start was called, by the layer's clock.
    DWORD ListeningSince() const { return m_since; }

    /// Takes the sound that was said until `until` (by the layer's clock, not before Start) and no more; the server
    /// may hand the last of it over later. Once all of it has come, the sound ends: the buffers are filled with what
    /// waits and come back at once, the last of them in part, and those lent later come back empty.
    void StopAt(DWORD until);

    /// Ends the sound now, on this thread: what came is all there is.
    void Stop();

private:
    void Take(std::span<const std::int16_t> samples);
    void Deliver();
    std::optional<WAVEHDR> FillNextBuffer();

    Callback m_onFilled;
    std::size_t m_samplesPerSecond = 0;
    std::size_t m_maxBacklog = 0;
    DWORD m_since = 0;

    /// Held while a buffer is filled and handed back, so that buffers come back in the order of their sound.
    std::mutex m_deliveryMutex;

    std::mutex m_mutex;
    std::deque<std::int16_t> m_backlog;
    std::deque<WAVEHDR> m_buffers;
    /// All that the microphone handed over, and what of it went into buffers.
    std::size_t m_received = 0;
    std::size_t m_handedOver = 0;
    /// How much was said until the stop.
    std::optional<std::size_t> m_wanted;
    bool m_ended = false;

    SoundDevice m_device;  // last, so that it stops first
};
