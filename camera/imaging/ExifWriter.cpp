#include "camera/imaging/ExifWriter.h"

#include "camera/imaging/ExifDirectory.h"

namespace {

enum Tag : WORD {
    ImageDescription = 0x010E,
    Make = 0x010F,
    Model = 0x0110,
    Orientation = 0x0112,
    XResolution = 0x011A,
    YResolution = 0x011B,
    ResolutionUnit = 0x0128,
    Software = 0x0131,
    DateTime = 0x0132,
    Artist = 0x013B,
    YCbCrPositioning = 0x0213,
    ExifIFDPointer = 0x8769,
    ExifVersion = 0x9000,
    DateTimeOriginal = 0x9003,
    DateTimeDigitized = 0x9004,
    ComponentsConfiguration = 0x9101,
    ShutterSpeedValue = 0x9201,
    FlashState = 0x9209,
    UserComment = 0x9286,
    FlashpixVersion = 0xA000,
    ColorSpace = 0xA001,
    PixelXDimension = 0xA002,
    PixelYDimension = 0xA003,
    FileSource = 0xA300,
    SceneType = 0xA301,
};

constexpr std::array<BYTE, 10> kSegmentHeader{0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
constexpr std::array<BYTE, 8> kTiffHeader{'I', 'I', 42, 0, 8, 0, 0, 0};
constexpr std::size_t kMarkerSize = 2;
constexpr std::size_t kLongestSegment = 0x10000;
constexpr std::size_t kEmptySegment = kSegmentHeader.size() + kTiffHeader.size() + ExifDirectory::kFrameSize;
constexpr std::size_t kExifGap = 2;
constexpr std::size_t kVersionLength = 4;

void AddImageEntries(ExifDirectory& directory, const ExifInfo& info) {
    directory.AddText(ImageDescription, info.imageDescription);
    directory.AddText(Make, info.make);
    directory.AddText(Model, info.model);
    directory.AddShort(Orientation, info.orientation);
    directory.AddRational(XResolution, info.xResolution);
    directory.AddRational(YResolution, info.yResolution);
    directory.AddShort(ResolutionUnit, info.resolutionUnit);
    directory.AddText(Software, info.software);
    directory.AddDate(DateTime, info.dateTime);
    directory.AddText(Artist, info.artist);
    directory.AddShort(YCbCrPositioning, info.yCbCrPositioning);
}

void AddExifEntries(ExifDirectory& directory, const ExifInfo& info) {
    directory.AddDate(DateTimeOriginal, info.dateTimeOriginal);
    directory.AddTextBytes(ExifVersion, info.exifVersion, kVersionLength);
    directory.AddShort(FlashState, info.flash);
    directory.AddLong(PixelXDimension, info.pixelXDimension);
    directory.AddLong(PixelYDimension, info.pixelYDimension);
    if (info.colorSpace == kExifSrgb || info.colorSpace == kExifUncalibrated)
        directory.AddShort(ColorSpace, info.colorSpace);
    directory.AddDate(DateTimeDigitized, info.dateTimeOriginal);
    directory.AddSignedRational(ShutterSpeedValue, info.shutterSpeedValue);
    directory.AddTextBytes(UserComment, info.userComment);
    directory.AddByte(FileSource, info.fileSource);
    directory.AddByte(SceneType, info.sceneType);
    directory.AddTextBytes(FlashpixVersion, info.flashpixVersion, kVersionLength);
    if (info.componentsConfiguration)
        directory.AddBytes(ComponentsConfiguration, *info.componentsConfiguration);
}

Bytes BuildTiff(const ExifInfo& info, std::size_t room) {
    ExifDirectory image(room, 0);
    ExifDirectory exif(room, kExifGap);
    AddImageEntries(image, info);

    const bool exifFits = room >= ExifDirectory::kEntrySize + exif.Size();
    if (exifFits) {
        room -= exif.Size();
        image.AddLong(ExifIFDPointer, DWORD(kTiffHeader.size() + image.Size() + ExifDirectory::kEntrySize));
        AddExifEntries(exif, info);
    }

    Bytes tiff(kTiffHeader.begin(), kTiffHeader.end());
    image.AppendTo(tiff);
    if (exifFits)
        exif.AppendTo(tiff);
    tiff.resize(tiff.size() + tiff.size() % 2);
    return tiff;
}

}  // namespace

std::size_t WriteExif(const ExifInfo& info, std::span<BYTE> target) {
    const std::size_t capacity = std::min(target.size() - target.size() % 2, kLongestSegment);
    if (capacity < kEmptySegment)
        return 0;

    const Bytes tiff = BuildTiff(info, capacity - kEmptySegment);
    std::ranges::copy(tiff, std::ranges::copy(kSegmentHeader, target.begin()).out);
    const std::size_t length = kSegmentHeader.size() + tiff.size();
    target[kMarkerSize] = BYTE((length - kMarkerSize) >> 8);
    target[kMarkerSize + 1] = BYTE(length - kMarkerSize);
    return length;
}
