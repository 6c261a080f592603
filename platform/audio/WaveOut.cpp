/*
 * Plays one sound at a time by letting the device pull it. Write stores a 16-bit copy and starts
 * the device, whose thread then calls Fill until the sound and enough silence after it have been
 * handed over; End then sets the caller's event. WaveOut's own mutex guards the stream's lifetime,
 * and the stream's mutex guards the sound that callers share with the device's thread. The volume
 * and the preferred output are kept outside the stream.
 */
#include "platform/audio/WaveOut.h"

#include <algorithm>
#include <utility>

#include "platform/audio/SoundDevice.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

namespace {

constexpr std::u16string_view kVolumeKey = u"ControlPanel\\Volume";
constexpr std::u16string_view kVolumeValue = u"Volume";
constexpr DWORD kFullVolume = 0xFFFFFFFF;

/// Whole frames only, so that a loop does not swap the channels.
std::vector<std::int16_t> ToSamples(std::span<const BYTE> bytes, const WAVEFORMATEX& format) {
    const std::size_t width = format.wBitsPerSample / 8;
    // Seven bytes of 16-bit stereo are three samples, of which one frame, two samples, is kept.
    std::vector<std::int16_t> samples(bytes.size() / width / format.nChannels * format.nChannels);
    // Bytes of 8-bit sound are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512. Those of 16-bit sound come low byte first.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(width == 1 ? (bytes[i] - 128) * 256 : bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

}  // namespace

class WaveOut::Stream {
public:
    Stream(const WAVEFORMATEX& format, Event done)
        : m_format(format),
          m_done(std::move(done)),
          m_lagSamples(std::size_t{format.nSamplesPerSec} * format.nChannels * SoundDevice::kSpeakerLagMilliseconds /
                       1000) {}

    MMRESULT Open() {
        // Only the device sees the widened format; m_format keeps the 8 bits, by which ToSamples
        // reads the bytes.
        WAVEFORMATEX widened = m_format;
        if (widened.wBitsPerSample == 8)
            widened.wBitsPerSample = 16;
        return m_device.OpenSpeaker(widened, [this](std::span<std::int16_t> samples) { Fill(samples); });
    }

    MMRESULT Write(std::span<const BYTE> bytes, DWORD loops) {
        {
            const std::scoped_lock lock(m_mutex);
            if (m_playing)
                return WAVERR_STILLPLAYING;
            m_samples = ToSamples(bytes, m_format);
            m_played = 0;
            m_silence = 0;
            // Zero loops count as one. The product needs 64 bits: 100,000 samples played 100,000
            // times are 10,000,000,000.
            m_length = m_samples.size() * std::uint64_t{std::max<DWORD>(loops, 1)};
            m_playing = true;
        }
        // Run waits for a transfer under way, and Fill takes m_mutex, so calling it inside the
        // lock could deadlock.
        m_device.Run();
        return MMSYSERR_NOERROR;
    }

    bool IsPlaying() const {
        const std::scoped_lock lock(m_mutex);
        return m_playing;
    }

    void Reset() {
        const std::scoped_lock lock(m_mutex);
        End();
    }

private:
    void Fill(std::span<std::int16_t> samples) {
        const std::scoped_lock lock(m_mutex);
        if (!m_playing)
            return;
        std::size_t filled = 0;
        // The position runs on over all loops, and the remainder finds the sample. An empty sound
        // has length 0, so the loop ends before it could divide by zero.
        for (; filled < samples.size() && m_played < m_length; ++filled)
            samples[filled] = m_samples[m_played++ % m_samples.size()];
        // If the sound ends 100 samples into a transfer of 500, this adds 400.
        m_silence += samples.size() - filled;
        if (m_silence >= m_lagSamples)
            End();
    }

    // Call it with m_mutex held. The exchange sets the event once for each sound, and not at all
    // when nothing plays.
    void End() {
        m_played = m_length;
        if (std::exchange(m_playing, false))
            m_done.Set();
    }

    const WAVEFORMATEX m_format;
    const Event m_done;
    // Counted over all channels: 44100 Hz in stereo gives 44100 * 2 * 250 / 1000 = 22050.
    const std::size_t m_lagSamples;

    mutable std::mutex m_mutex;
    std::vector<std::int16_t> m_samples;
    std::uint64_t m_played = 0;
    std::uint64_t m_length = 0;
    /// Handed over after the sound, which has been heard once the speaker's lag has passed.
    std::size_t m_silence = 0;
    bool m_playing = false;

    SoundDevice m_device;  // last, so that it stops first
};

// Defined here, where Stream is complete, because the unique_ptr must be able to delete it.
WaveOut::WaveOut() = default;
WaveOut::~WaveOut() = default;

MMRESULT WaveOut::Open(const WAVEFORMATEX& format, Event done) {
    Close();
    const std::scoped_lock lock(m_mutex);
    auto stream = std::make_unique<Stream>(format, std::move(done));
    const MMRESULT result = stream->Open();
    // A stream that failed to open is dropped, and the speaker stays closed.
    if (result == MMSYSERR_NOERROR)
        m_stream = std::move(stream);
    return result;
}

MMRESULT WaveOut::Write(std::span<const BYTE> samples, DWORD loops) {
    const std::scoped_lock lock(m_mutex);
    return m_stream ? m_stream->Write(samples, loops) : MMSYSERR_INVALHANDLE;
}

bool WaveOut::IsPlaying() const {
    const std::scoped_lock lock(m_mutex);
    return m_stream && m_stream->IsPlaying();
}

MMRESULT WaveOut::Reset() {
    const std::scoped_lock lock(m_mutex);
    if (!m_stream)
        return MMSYSERR_INVALHANDLE;
    m_stream->Reset();
    return MMSYSERR_NOERROR;
}

MMRESULT WaveOut::Message(UINT, DWORD, DWORD) {
    const std::scoped_lock lock(m_mutex);
    return m_stream ? MMSYSERR_NOTSUPPORTED : MMSYSERR_INVALHANDLE;
}

MMRESULT WaveOut::Close() {
    // Reset takes the same mutex, which is not recursive, so it must come before the lock. It also
    // drops the rest of a sound that is still playing, before the device's destructor waits for
    // the speaker.
    const MMRESULT result = Reset();
    const std::scoped_lock lock(m_mutex);
    m_stream.reset();
    return result;
}

DWORD waveOutGetVolume() {
    return RegistryGetDWORD(HKEY_CURRENT_USER, kVolumeKey, kVolumeValue).value_or(kFullVolume);
}

MMRESULT waveOutSetVolume(DWORD volume) {
    return RegistrySetValue(HKEY_CURRENT_USER, kVolumeKey, kVolumeValue, volume) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

std::vector<std::u16string> waveOutGetDeviceNames() {
    std::vector<std::u16string> names;
    for (const std::string& name : SoundDevice::SpeakerNames())
        names.push_back(ToUtf16(name));
    return names;
}

MMRESULT waveOutSetPreferredDevice(std::optional<UINT> device) {
    std::string name;
    if (device) {
        const std::vector<std::string> names = SoundDevice::SpeakerNames();
        // With two outputs, number 2 is refused and the earlier preference stays.
        if (*device >= names.size())
            return MMSYSERR_BADDEVICEID;
        name = names[*device];
    }
    SoundDevice::PreferSpeaker(std::move(name));
    return MMSYSERR_NOERROR;
}
