/*
 * Sound travels from the device's thread through Take into a backlog, and from there through
 * Deliver into the lent buffers. Whatever may complete a buffer (new sound, a new buffer, a stop)
 * changes the state under m_mutex, releases it and then calls Deliver. The callback therefore runs
 * with only m_deliveryMutex held.
 */
#include "platform/audio/WaveIn.h"

#include <algorithm>

#include "platform/base/Clock.h"

namespace {

/// A sound server may hand over a whole note at once: the longest that the journal records.
constexpr std::size_t kBacklogSeconds = 60;

}  // namespace

MMRESULT WaveIn::Open(const WAVEFORMATEX& format, Callback onFilled) {
    m_onFilled = std::move(onFilled);
    m_samplesPerSecond = std::size_t(format.nSamplesPerSec) * format.nChannels;
    m_maxBacklog = kBacklogSeconds * m_samplesPerSecond;
    return m_device.OpenMicrophone(format, [this](std::span<std::int16_t> samples) { Take(samples); });
}

void WaveIn::AddBuffer(const WAVEHDR& buffer) {
    {
        const std::scoped_lock lock(m_mutex);
        m_buffers.push_back(buffer);
    }
    Deliver();
}

void WaveIn::Start() {
    m_since = GetTickCount();
    m_device.Run();
}

void WaveIn::StopAt(DWORD until) {
    {
        const std::scoped_lock lock(m_mutex);
        // The difference is taken modulo 2^32, so a clock that wrapped does no harm: from
        // 0xFFFFFF00 to 0x100 is 512 ms.
        const auto listened = std::size_t(std::max(LONG(until - m_since), LONG{0}));
        const std::size_t wanted = listened * m_samplesPerSecond / 1000;
        m_wanted = wanted;
        // A source that runs ahead of the clock has handed over more than was said.
        const std::size_t waiting = m_handedOver + m_backlog.size();
        // Only what still waits can be cut. With 4000 samples handed over, 3000 waiting and 5000
        // wanted, the last 2000 go.
        if (waiting > wanted)
            m_backlog.resize(m_backlog.size() - std::min(m_backlog.size(), waiting - wanted));
        m_ended = m_ended || m_received >= wanted;
    }
    Deliver();
}

void WaveIn::Stop() {
    {
        const std::scoped_lock lock(m_mutex);
        m_ended = true;
    }
    Deliver();
}

void WaveIn::Take(std::span<const std::int16_t> samples) {
    {
        const std::scoped_lock lock(m_mutex);
        if (m_ended)
            return;
        const std::size_t before = m_received;
        m_received += samples.size();
        // What finds no room is dropped, yet m_received has counted it, so the stop stays at its
        // place in time.
        std::size_t kept = std::min(samples.size(), m_maxBacklog - std::min(m_maxBacklog, m_backlog.size()));
        // With 5000 wanted and 4800 received before, a burst of 400 keeps 200 and ends the sound.
        if (m_wanted)
            kept = std::min(kept, *m_wanted - std::min(*m_wanted, before));
        m_backlog.insert(m_backlog.end(), samples.begin(), samples.begin() + std::ptrdiff_t(kept));
        m_ended = m_wanted && m_received >= *m_wanted;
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
    // Before the end a buffer waits until it can be filled whole. Afterwards each one returns at
    // once, with zero samples when nothing waits.
    if (m_buffers.empty() || (m_backlog.size() < m_buffers.front().samples.size() && !m_ended))
        return std::nullopt;
    WAVEHDR buffer = m_buffers.front();
    m_buffers.pop_front();
    buffer.recorded = std::min(buffer.samples.size(), m_backlog.size());
    const auto end = m_backlog.begin() + std::ptrdiff_t(buffer.recorded);
    std::copy(m_backlog.begin(), end, buffer.samples.begin());
    m_backlog.erase(m_backlog.begin(), end);
    m_handedOver += buffer.recorded;
    return buffer;
}
