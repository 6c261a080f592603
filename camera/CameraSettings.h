#pragma once

#include <array>
#include <string>

#include "camera/CaptureProfiles.h"
#include "camera/helpers/ForcedSound.h"
#include "camera/imaging/CJpegEncoderBase.h"
#include "platform/camera/CameraDriver.h"

/// What is stored at exit. The sensor's levels are kept from 1 up, where the driver counts from 0.
struct SettingsBlock {
    static constexpr LONG kNeutralExposure = 5;
    static constexpr LONG kUnknown = -1;

    SettingsBlock() { previous.fill(kUnknown); }

    LONG& Previous(CameraProperty property) { return previous[std::size_t(property)]; }

    LONG exposureStep = kNeutralExposure;
    LONG previousExposureStep = kNeutralExposure;
    std::array<LONG, 12> previous;  ///< by property: the first level that the driver reported
    std::array<LONG, 10> levels{};  ///< by property: the levels of the image tuning
    JpegQualityFlag jpegQuality = kQuality50;
    DWORD whiteBalance = kWhiteBalanceAuto;
    DWORD effect = kEffectNone;
    BYTE flicker = 1;
    bool shutterSound = true;
    std::int8_t profileIndex = 0;
    BYTE reserved[5]{};
};
static_assert(sizeof(SettingsBlock) == 116);

struct CameraSettings {
    void LoadDefaultSettings(DWORD sensorType);
    void SaveSettings() const;

    /// Makes the first profile of that type current, if there is one.
    void SelectProfile(DWORD captureType);

    SettingsBlock block;
    std::vector<CaptureProfile> profiles;
    CaptureProfile currentProfile;  ///< a copy, since it is blanked after each reply and the profiles are stored again
    ActiveCamera camera = ActiveCamera::Main;
    std::u16string shutterSoundFile;
    CamGFunc::ForcedSound forcedSound;
    std::u16string imagePrefix;
    std::u16string storageName;
};
