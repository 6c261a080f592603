#include "camera/CameraSettings.h"

#include "camera/framework/CamRegistry.h"
#include "platform/base/Format.h"
#include "platform/base/SystemInfo.h"

namespace {

std::u16string SettingPath(std::u16string_view name) {
    return Format(u"SOFTWARE\\Velmo\\VestiCam\\%s", name);
}

ActiveCamera ChosenCamera(DWORD sensorType) {
    constexpr DWORD kHasSecondCamera = 0x1000, kSecondCameraId = 2;
    const bool second = (sensorType & kHasSecondCamera) &&
                        RegReadDword(HKEY_LOCAL_MACHINE, SettingPath(u"Common\\ActiveCameraID")) == kSecondCameraId;
    return second ? ActiveCamera::Second : ActiveCamera::Main;
}

bool NamesDeviceFamily(std::u16string_view model) {
    return std::ranges::any_of(std::array{u"FamilyName", u"FamilyShortName"}, [&](LPCWSTR value) {
        const auto family = RegReadString(HKEY_LOCAL_MACHINE, SettingPath(u"Captparam\\ExifInfo\\") + value);
        return !family.empty() && FoldCase(model).find(FoldCase(family)) != model.npos;
    });
}

/// Images of one device family were used for others too, and left its name behind.
void CorrectExifModel() {
    const std::u16string path = SettingPath(u"Captparam\\ExifInfo\\Model");
    const std::u16string stored = RegReadString(HKEY_LOCAL_MACHINE, path, MAX_PATH);
    const std::u16string device = SystemParametersInfoW(SPI_GETOEMINFO);
    if (stored.empty() || (NamesDeviceFamily(stored) && !NamesDeviceFamily(device)))
        RegWriteString(HKEY_LOCAL_MACHINE, path, device);
}

}  // namespace

void CameraSettings::LoadDefaultSettings(DWORD sensorType) {
    camera = ChosenCamera(sensorType);
    profiles = LoadCaptureProfiles(camera);
    currentProfile = profiles.front();
    block = {};
    block.shutterSound =
        RegReadDword(HKEY_LOCAL_MACHINE, SettingPath(u"General\\DisableShutterSound")).value_or(0) == 0;
    forcedSound = CamGFunc::ForcedSound(SettingPath(u"Captparam"));
    if (!CamGFunc::ForcedSound::IsMandated())
        shutterSoundFile = RegReadString(HKEY_LOCAL_MACHINE, SettingPath(u"Common\\SourceOfSnapSound"), MAX_PATH);
    CorrectExifModel();
}

void CameraSettings::SaveSettings() const {
    constexpr int kMajorVersion = 1, kMinorVersion = 11;
    const std::u16string key =
        Format(u"%s\\%s\\%s\\%d.%02d", u"Software", u"Velmo", u"VestiCam", kMajorVersion, kMinorVersion);
    RegWriteBinary(HKEY_CURRENT_USER, key + u"\\Preferences\\Values", std::as_bytes(std::span(&block, 1)));
    RegWriteString(HKEY_CURRENT_USER, key + u"\\Strings\\Image Prefix", imagePrefix);
    SaveCaptureProfiles(profiles);
    RegWriteString(HKEY_CURRENT_USER, key + u"\\Strings\\StorageName", storageName);
}

void CameraSettings::SelectProfile(DWORD captureType) {
    const auto found = std::ranges::find(profiles, captureType, &CaptureProfile::captureType);
    if (found == profiles.end())
        return;
    currentProfile = *found;
    block.profileIndex = std::int8_t(found - profiles.begin());
}
