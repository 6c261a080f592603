#pragma once

#include <optional>
#include <string_view>

#include "platform/base/Types.h"

namespace CamGFunc {

/// In some countries the shutter must be heard even when the phone is muted.
class ForcedSound {
public:
    ForcedSound() = default;

    /// Reads the values FES and Volume of this key of HKLM.
    explicit ForcedSound(std::u16string_view key);

    /// The file that forces the sound whatever the registry says.
    static bool IsMandated();

    explicit operator bool() const { return m_forced; }
    DWORD Volume() const { return m_volume; }

    /// Makes a muted phone audible, when the sound is forced; and undoes that.
    void PrepareSoundVolume();
    void RestoreSoundVolume();

private:
    static constexpr DWORD kMiddleVolume = 0x99999999;

    bool m_forced = false;
    DWORD m_volume = kMiddleVolume;
    bool m_volumeChanged = false;
    std::optional<DWORD> m_savedOverride;
};

}  // namespace CamGFunc
