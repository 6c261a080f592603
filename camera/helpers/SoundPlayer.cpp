#include "camera/helpers/SoundPlayer.h"

#include <cstring>
#include <utility>

#include "camera/CamLog.h"
#include "camera/framework/CamRegistry.h"
#include "camera/helpers/A2dpRouting.h"
#include "camera/helpers/Device.h"
#include "platform/base/Files.h"
#include "platform/shell/Resources.h"

namespace CamGFunc {
namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::size_t kFormatOffset = 20;
constexpr std::size_t kLargestWave = 16 << 20;
constexpr DWORD kPlayTimeout = 5000;
constexpr DWORD kPendingPause = 100;
constexpr int kPendingWaits = 32;

// Requests to the phone's wave driver: play through the loudspeaker, at the gain of alerts.
constexpr UINT kRouteMessage = 0x402;
constexpr DWORD kRouteArgument = 3;
constexpr UINT kGainMessage = 0x400;
constexpr DWORD kGainArgument = 5;

bool SystemSoundsAreOff() {
    return !IsPocketPC() && RegReadDword(HKEY_CURRENT_USER, u"ControlPanel\\SoundCategories\\System\\InitVol") == 0u;
}

}  // namespace

void SoundPlayer::InitSound(AudioMode mode) {
    const std::scoped_lock lock(m_lock);
    if (!std::exchange(m_settingsRead, true))
        m_forced = ForcedSound(u"SOFTWARE\\Velmo\\Camera\\Captparam");
    m_mode = mode;
}

void SoundPlayer::ReleaseSound() {
    // The thread may not have reached the device yet.
    while (m_thread) {
        StopSound();
        m_thread.Join(kPendingPause);
    }
}

bool SoundPlayer::CamPlaySound(const Sound& sound, DWORD flags, DWORD loopCount) {
    StopSound();
    WaitWhilePending();
    if (std::holds_alternative<std::monostate>(sound))
        return true;

    const DWORD loops = flags & SND_LOOP ? std::max<DWORD>(loopCount, 1) : 1;
    ++m_pending;
    if (!(flags & (SND_ASYNC | SND_LOOP)))
        return PlayPending(sound, loops) == MMSYSERR_NOERROR;

    ReleaseSound();
    m_thread = Thread([this, sound, loops] {
        SetThreadPriority(THREAD_PRIORITY_HIGHEST);
        PlayPending(sound, loops);
    });
    if (!m_thread)
        --m_pending;
    return bool(m_thread);
}

void SoundPlayer::WaitWhilePending() const {
    for (int waits = 1; m_pending > 0; ++waits) {
        Sleep(kPendingPause);
        if (waits == kPendingWaits)
            return;
        HelperLog(u"Wait(%d)", waits);
    }
}

MMRESULT SoundPlayer::PlayPending(const Sound& sound, DWORD loops) {
    const auto* path = std::get_if<std::u16string>(&sound);
    const MMRESULT result = path ? PlayWaveFile(*path, loops) : PlayWaveResource(std::get<WaveResource>(sound), loops);
    --m_pending;
    return result;
}

MMRESULT SoundPlayer::PlayWaveFile(std::u16string_view path, DWORD loops) {
    File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    const auto size = file ? file.Size() : std::nullopt;
    if (!size)
        return MMSYSERR_INVALPARAM;
    if (*size > kLargestWave)
        return MMSYSERR_NOMEM;
    std::vector<BYTE> wave(*size);
    return file.ReadAll(wave.data(), wave.size()) ? PlayWave(wave, loops) : MMSYSERR_NOTSUPPORTED;
}

MMRESULT SoundPlayer::PlayWaveResource(const WaveResource& resource, DWORD loops) {
    return PlayWaveFile(FindResourceW(resource.module, resource.id, u"WAVE"), loops);
}

MMRESULT SoundPlayer::PlayWave(std::span<const BYTE> wave, DWORD loops) {
    if (wave.size() < kHeaderSize)
        return MMSYSERR_INVALPARAM;
    WAVEFORMATEX format;
    std::memcpy(&format, wave.data() + kFormatOffset, sizeof format);

    const std::scoped_lock lock(m_lock);
    if (!m_forced && SystemSoundsAreOff())
        return MMSYSERR_NOERROR;

    const bool rerouted = IsForcedShutter() && SetA2DPNonPreferredAudio() == MMSYSERR_NOERROR;
    m_forced.PrepareSoundVolume();
    const MMRESULT result = PlayOnDevice(format, wave.subspan(kHeaderSize), loops);
    if (rerouted)
        SetA2DPPreferredAudio();
    m_forced.RestoreSoundVolume();
    return result;
}

MMRESULT SoundPlayer::PlayOnDevice(const WAVEFORMATEX& format, std::span<const BYTE> samples, DWORD loops) {
    const Event done;
    MMRESULT result = m_device.Open(format, done);
    if (result != MMSYSERR_NOERROR) {
        HelperLog(u" : +++++++++WaveOut waveOutOpen Error+++++++++ nRet : %d", result);
        return result;
    }
    if (IsForcedShutter()) {
        m_device.Message(kRouteMessage, kRouteArgument, 0);
        m_device.Message(kGainMessage, kGainArgument, 0);
    }

    result = m_device.Write(samples, loops);
    if (result != MMSYSERR_NOERROR) {
        HelperLog(u" : +++++++++WaveOut waveOutWrite Error+++++++++ nRet : %d", result);
    } else if (!done.Wait(kPlayTimeout)) {
        HelperLog(u" : +++++++++WaveOut Wait Wave TimeOut+++++++++ whdr.dwFlags : %d, nRet : %d", m_device.IsPlaying(),
                  result);
        result = m_device.Reset();
        HelperLog(u" : +++++++++WaveOut waveOutReset+++++++++ nRet : %d g_hwo : %d", result, &m_device);
    }
    m_device.Close();
    return result;
}

}  // namespace CamGFunc
