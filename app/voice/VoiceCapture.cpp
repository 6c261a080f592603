#include "app/voice/VoiceCapture.h"

#include "ui/util/DebugLog.h"

bool VoiceCapture::Open() {
    {
        const std::scoped_lock lock(m_mutex);
        m_ended = false;
    }
    const auto onFilled = [this](const WAVEHDR& buffer) { OnFilled(buffer); };
    const MMRESULT result = m_microphone.emplace().Open(WAVEFORMATEX::Mono16(kAmrSampleRate), onFilled);
    if (result != MMSYSERR_NOERROR) {
        LogFailure(result);
        Close();
        return false;
    }
    for (std::size_t buffer = 0; buffer < kBuffers; ++buffer)
        Lend(buffer);
    m_microphone->Start();
    return true;
}

void VoiceCapture::StopAt(DWORD until) {
    m_microphone->StopAt(until);
}

void VoiceCapture::Stop() {
    m_microphone->Stop();
}

bool VoiceCapture::HasEnded() const {
    const std::scoped_lock lock(m_mutex);
    return m_ended;
}

void VoiceCapture::Close() {
    m_microphone.reset();
    const std::scoped_lock lock(m_mutex);
    m_ring = {};
}

std::optional<VoiceFrame> VoiceCapture::NextFrame() {
    const std::scoped_lock lock(m_mutex);
    if (m_ring.empty())
        return std::nullopt;
    return VoiceFrame(&m_samples[m_ring.front() * kAmrFrameSamples], kAmrFrameSamples);
}

void VoiceCapture::HandBack() {
    std::unique_lock lock(m_mutex);
    const std::size_t frame = m_ring.front();
    m_ring.pop();
    lock.unlock();
    if (frame % kFramesPerBuffer == kFramesPerBuffer - 1)
        Lend(frame / kFramesPerBuffer);
}

void VoiceCapture::Lend(std::size_t buffer) {
    m_microphone->AddBuffer({std::span(m_samples).subspan(buffer * kBufferSamples, kBufferSamples), DWORD(buffer)});
}

void VoiceCapture::OnFilled(const WAVEHDR& buffer) {
    // Once the sound has ended, buffers come back in part or empty. Their whole frames go in, and they are not lent
    // again.
    const std::size_t frames = buffer.recorded / kAmrFrameSamples;
    const bool ended = buffer.recorded < buffer.samples.size();
    const std::scoped_lock lock(m_mutex);
    if ((m_ring.empty() && frames > 0) || (ended && !m_ended))
        m_data.Set();
    for (std::size_t frame = 0; frame < frames; ++frame)
        m_ring.push(buffer.dwUser * kFramesPerBuffer + frame);
    m_ended = m_ended || ended;
}
