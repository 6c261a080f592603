#include "platform/audio/WaveIn.h"

#include <algorithm>

namespace {

/// A busy desktop can hold a program up for longer than its buffers last. Sound is kept this long for it.
constexpr std::size_t kBacklogSeconds = 5;

}  // namespace

MMRESULT WaveIn::Open(const WAVEFORMATEX& format, Callback onFilled) {
    m_onFilled = std::move(onFilled);
    m_maxBacklog = kBacklogSeconds * format.nSamplesPerSec * format.nChannels;
    return m_device.OpenMicrophone(format, [this](std::span<std::int16_t> samples) { Take(samples); });
}

void WaveIn::AddBuffer(const WAVEHDR& buffer) {
    {
        const std::scoped_lock lock(m_mutex);
        m_buffers.push_back(buffer);
    }
    Deliver();
}

void WaveIn::Stop() {
    // Waits for the driver's last transfer, which may be delivering.
    m_device.Pause();
    {
        const std::scoped_lock lock(m_mutex);
        m_stopped = true;
    }
    Deliver();
}

void WaveIn::Take(std::span<const std::int16_t> samples) {
    {
        const std::scoped_lock lock(m_mutex);
        if (m_backlog.size() < m_maxBacklog)
            m_backlog.insert(m_backlog.end(), samples.begin(), samples.end());
    }
    Deliver();
}

void WaveIn::Deliver() {
    const std::scoped_lock delivery(m_deliveryMutex);
    while (const auto buffer = FillNextBuffer())
        m_onFilled(*buffer);
}

std::optional<WAVEHDR> WaveIn::FillNextBuffer() {
    const std::scoped_lock lock(m_mutex);
    if (m_buffers.empty() || m_backlog.empty())
        return std::nullopt;
    if (m_backlog.size() < m_buffers.front().samples.size() && !m_stopped)
        return std::nullopt;
    WAVEHDR buffer = m_buffers.front();
    m_buffers.pop_front();
    buffer.recorded = std::min(buffer.samples.size(), m_backlog.size());
    const auto end = m_backlog.begin() + std::ptrdiff_t(buffer.recorded);
    std::copy(m_backlog.begin(), end, buffer.samples.begin());
    m_backlog.erase(m_backlog.begin(), end);
    return buffer;
}
