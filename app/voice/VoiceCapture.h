#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <queue>

#include "app/voice/AmrFileWriter.h"
#include "platform/audio/WaveIn.h"
#include "platform/base/Threads.h"

/// The microphone's sound as a queue of frames. The driver's thread fills it; all calls come from one other thread.
class VoiceCapture {
public:
    /// `data` is set whenever the queue stops being empty.
    explicit VoiceCapture(Event data) : m_data(std::move(data)) {}

    bool Open();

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
    std::array<std::int16_t, kBuffers * kBufferSamples> m_samples{};

    std::mutex m_mutex;
    /// Frame numbers. It cannot overflow: a buffer is lent again only when its last frame has left.
    std::queue<std::size_t> m_ring;

    std::optional<WaveIn> m_microphone;  // last, so that it stops first
};
