#pragma once

#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <queue>

#include "app/voice/AmrFileWriter.h"
#include "platform/audio/WaveIn.h"
#include "platform/base/Threads.h"

/// The microphone's sound as a queue of frames. The driver's thread fills it, and so does HandBack while sound waits
/// for a buffer; all calls come from one other thread.
class VoiceCapture {
public:
    /// `data` is set whenever the queue stops being empty, and `captured` counts the samples of the frames that come.
    VoiceCapture(Event data, std::atomic<std::size_t>& captured) : m_data(std::move(data)), m_captured(captured) {}

    bool Open();

    /// The microphone takes no more sound. What it delivered before still comes, on this thread, as frames are handed
    /// back, until NextFrame has nothing.
    void Stop();

    /// Also drops the frames that were not taken.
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
    std::atomic<std::size_t>& m_captured;
    std::array<std::int16_t, kBuffers * kBufferSamples> m_samples{};

    std::mutex m_mutex;
    /// Frame numbers. It cannot overflow: a buffer is lent again only when its last frame has left.
    std::queue<std::size_t> m_ring;

    std::optional<WaveIn> m_microphone;  // last, so that it stops first
};
