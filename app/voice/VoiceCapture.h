#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <queue>

#include "app/voice/AmrFileWriter.h"
#include "platform/audio/WaveIn.h"
#include "platform/base/Threads.h"

/// The microphone's sound as a queue of frames. The driver's thread fills it, and so do HandBack and Stop while sound
/// waits for a buffer; all calls come from one other thread.
class VoiceCapture {
public:
    /// `data` is set whenever the queue stops being empty, and when the sound has ended.
    explicit VoiceCapture(Event data) : m_data(std::move(data)) {}

    bool Open();

    /// When the microphone began to listen, by the layer's clock.
    DWORD ListeningSince() const { return m_microphone->ListeningSince(); }

    /// The microphone takes what was said until then, which a sound server may still be handing over, and no more.
    void StopAt(DWORD until);

    /// Takes no more sound, on this thread, whether or not all that was said has come.
    void Stop();

    /// All that was said before the stop has come, or Stop gave up on the rest: once NextFrame has nothing, nothing
    /// more comes.
    bool HasEnded() const;

    /// Also drops the frames that were not taken. It may wait for the sound server's next burst.
    void Close();

    /// The oldest frame, valid until it is handed back; nothing when there is none yet.
    std::optional<VoiceFrame> NextFrame();
    void HandBack();

private:
    static constexpr std::size_t kBuffers = 4;
    static constexpr std::size_t kFramesPerBuffer = 4;
    static constexpr std::size_t kBufferSamples = kFramesPerBuffer * kAmrFrameSamples;

    void Lend(std::size_t buffer);
    void OnFilled(const WAVEHDR& buffer);

    const Event m_data;
    std::array<std::int16_t, kBuffers * kBufferSamples> m_samples{};

    mutable std::mutex m_mutex;
    /// Frame numbers. It cannot overflow: a buffer is lent again only when its last frame has left.
    std::queue<std::size_t> m_ring;
    bool m_ended = false;

    std::optional<WaveIn> m_microphone;  // last, so that it stops first
};
