#include "camera/imaging/ExifInfo.h"

#include "camera/framework/CamRegistry.h"
#include "camera/imaging/ExifWriter.h"
#include "platform/base/SystemInfo.h"
#include "platform/base/Text.h"

namespace {

constexpr WCHAR kExifKey[] = u"SOFTWARE\\Velmo\\CAMERA\\Captparam\\ExifInfo";
constexpr DWORD kDotsPerInch = 72;
constexpr DWORD kUnitInch = 2;
constexpr DWORD kFlashFired = 1;
constexpr DWORD kNoFlashFunction = 32;

ExifInfo::Number NumberSetting(std::u16string_view name) {
    constexpr DWORD kNotSet = 0xFFFFFFFF;
    const auto value = RegistryGetDWORD(HKEY_LOCAL_MACHINE, kExifKey, name);
    return value == kNotSet ? std::nullopt : value;
}

std::u16string TextSetting(std::u16string_view name, LPCWSTR fallback = u"") {
    return RegistryGetString(HKEY_LOCAL_MACHINE, kExifKey, name).value_or(fallback);
}

std::u16string OwnerName() {
    std::array<WCHAR, 320> record{};
    RegReadBinary(HKEY_CURRENT_USER, u"ControlPanel\\Owner\\Owner", std::as_writable_bytes(std::span(record)));
    return std::u16string(FieldText(record));
}

std::optional<std::array<BYTE, 4>> DigitValues(std::u16string_view digits) {
    if (digits.empty())
        return std::nullopt;
    std::array<BYTE, 4> values{};
    std::ranges::transform(digits.substr(0, values.size()), values.begin(),
                           [](WCHAR digit) { return BYTE(digit - u'0'); });
    return values;
}

}  // namespace

std::size_t BuildExifInfo(std::span<BYTE> target, SIZE size, Flash flash, WORD orientation) {
    const std::u16string name = TextSetting(u"NEXTFILENAME", u"IMAGE_001");
    const std::u16string model = TextSetting(u"Model");
    const SYSTEMTIME now = GetLocalTime();
    const ExifInfo info{
        .imageDescription = name + u".JPG",
        .make = TextSetting(u"Make", u"Velmo"),
        .model = model.empty() ? SystemParametersInfoW(SPI_GETOEMINFO) : model,
        .orientation = orientation,
        .xResolution = kDotsPerInch,
        .yResolution = kDotsPerInch,
        .resolutionUnit = kUnitInch,
        .software = RegReadString(HKEY_LOCAL_MACHINE, u"SOFTWARE\\OEM\\QURX\\CAMERA"),
        .dateTime = now,
        .artist = OwnerName(),
        .yCbCrPositioning = NumberSetting(u"YCbCrPositioning"),
        .dateTimeOriginal = now,
        .exifVersion = u"0220",
        .flash = flash == Flash::Fired ? kFlashFired : kNoFlashFunction,
        .pixelXDimension = size.cx,
        .pixelYDimension = size.cy,
        .colorSpace = RegistryGetDWORD(HKEY_LOCAL_MACHINE, kExifKey, u"ColorSpace").value_or(kExifUncalibrated),
        .shutterSpeedValue = NumberSetting(u"ShutterSpeedValue"),
        .userComment = u"00000000" + name,
        .fileSource = NumberSetting(u"FileSource"),
        .sceneType = NumberSetting(u"SceneType"),
        .flashpixVersion = TextSetting(u"FlashpixVersion"),
        .componentsConfiguration = DigitValues(TextSetting(u"ComponentsConfiguration")),
    };
    return WriteExif(info, target);
}
