#include "camera/CaptureProfiles.h"

#include <algorithm>

#include "camera/framework/CamRegistry.h"
#include "platform/base/Format.h"

namespace {

constexpr DWORD kCaptureTypeBits = 0xF;
constexpr DWORD kHasOwnSize = 1;
constexpr DWORD kFormatJpeg = 2;

std::u16string ProfileKey(std::size_t index) {
    return Format(u"SOFTWARE\\Velmo\\VestiCam\\P%d", index + 1);
}

DWORD NormalCaptureFormat(DWORD format) {
    constexpr DWORD kBothBits = 3;
    return (format & kBothBits) == kBothBits ? 1 : kFormatJpeg;
}

DWORD AllowedSize(DWORD code) {
    constexpr DWORD kAllowed[] = {4, 16, 64, 128, 512, 1024, 2048};
    constexpr DWORD kFallback = 64;
    return std::ranges::count(kAllowed, code) != 0 ? code : kFallback;
}

std::optional<CaptureProfile> ReadProfile(std::size_t index) {
    const std::u16string key = ProfileKey(index);
    const auto read = [&](LPCWSTR name) { return RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, name).value_or(0); };
    if (read(u"Enable") == 0)
        return std::nullopt;

    CaptureProfile profile{
        .captureType = read(u"CaptureType") & kCaptureTypeBits,
        .propertyFlags = read(u"Property"),
        .captureFormat = read(u"CaptureFormat"),
        .encodeFormat = read(u"EncodeFormat"),
        .hasLimit = (read(u"EnableRecLimit") & 1) != 0,
        .limitUnit = CaptureProfile::LimitUnit(read(u"RecLimitedType") & 1),
        .limitSize = read(u"RecLimitSize"),
    };
    if (profile.propertyFlags & kHasOwnSize) {
        profile.mainCameraSize = AllowedSize(read(u"MainCamCaptSize"));
        profile.encodeFormat = kFormatJpeg;
        profile.captureFormat = NormalCaptureFormat(profile.captureFormat);
    }
    return profile;
}

CaptureProfile BuiltInProfile(ActiveCamera camera) {
    constexpr DWORD kSize = 16;
    CaptureProfile profile{.captureFormat = kFormatJpeg, .encodeFormat = kFormatJpeg};
    (camera == ActiveCamera::Main ? profile.mainCameraSize : profile.secondCameraSize) = kSize;
    return profile;
}

}  // namespace

DWORD CaptureProfile::LimitInBytes() const {
    constexpr DWORD kKilobyte = 1024;
    if (!hasLimit)
        return 0;
    return limitUnit == LimitUnit::Kilobytes ? limitSize * kKilobyte : limitSize;
}

std::vector<CaptureProfile> LoadCaptureProfiles(ActiveCamera camera) {
    return {ReadProfile(0).value_or(BuiltInProfile(camera))};
}

void SaveCaptureProfiles(const std::vector<CaptureProfile>& profiles) {
    for (std::size_t index = 0; index < profiles.size(); ++index) {
        const auto key = RegCreateKey(HKEY_LOCAL_MACHINE, ProfileKey(index));
        if (!key)
            continue;
        const CaptureProfile& profile = profiles[index];
        RegSetValueExW(*key, u"CaptureType", profile.captureType);
        RegSetValueExW(*key, u"CaptureFormat", NormalCaptureFormat(profile.captureFormat));
        RegSetValueExW(*key, u"EnableRecLimit", DWORD{profile.hasLimit});
        RegSetValueExW(*key, u"RecLimitSize", profile.limitSize);
        RegSetValueExW(*key, u"RecLimitedType", DWORD(profile.limitUnit));
        RegSetValueExW(*key, u"MainCamCaptSize", profile.mainCameraSize);
    }
}
