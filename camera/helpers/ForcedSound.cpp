#include "camera/helpers/ForcedSound.h"

#include <utility>

#include "camera/framework/CamPaths.h"
#include "camera/framework/CamRegistry.h"
#include "platform/audio/WaveOut.h"

namespace CamGFunc {
namespace {

constexpr WCHAR kOverrideMode[] = u"ControlPanel\\Notifications\\ShellOverrides\\Mode";
constexpr DWORD kOverrideNone = 0;
constexpr DWORD kOverrideVibrate = 1;
constexpr DWORD kOverrideMute = 2;

}  // namespace

ForcedSound::ForcedSound(std::u16string_view key)
    : m_forced(IsMandated() || RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, u"FES").value_or(0) != 0) {
    constexpr DWORD kVolumeStep = 0x33333333, kLoudestStep = 5;
    const DWORD step = RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, u"Volume").value_or(0);
    if (step >= 1 && step <= kLoudestStep)
        m_volume = step * kVolumeStep;
}

bool ForcedSound::IsMandated() {
    return FileExists(u"\\Windows\\FES.ini");
}

void ForcedSound::PrepareSoundVolume() {
    if (!m_forced || m_volumeChanged || waveOutGetVolume() != 0)
        return;
    m_volumeChanged = true;
    const auto mode = RegReadDword(HKEY_CURRENT_USER, kOverrideMode);
    if (mode == kOverrideVibrate || mode == kOverrideMute) {
        m_savedOverride = mode;
        RegWriteDword(HKEY_CURRENT_USER, kOverrideMode, kOverrideNone);
    }
    if (waveOutGetVolume() == 0)
        waveOutSetVolume(m_volume);
}

void ForcedSound::RestoreSoundVolume() {
    if (const auto mode = std::exchange(m_savedOverride, std::nullopt))
        RegWriteDword(HKEY_CURRENT_USER, kOverrideMode, *mode);
    if (std::exchange(m_volumeChanged, false))
        waveOutSetVolume(0);
}

}  // namespace CamGFunc
