#include "camera/PictureMaker.h"

#include "camera/CamLog.h"
#include "camera/framework/CCamFile.h"
#include "camera/framework/ErrorFrame.h"
#include "camera/helpers/Device.h"
#include "camera/helpers/YuvFrames.h"
#include "camera/imaging/EncodeJpegFile.h"
#include "platform/camera/CameraDriver.h"
#include "platform/windows/Display.h"

namespace {

constexpr SIZE kScreenSize{kScreenWidth, kScreenHeight};
constexpr SIZE kUprightSize = Turned(kSensorSize);
constexpr LONG kScale = kUprightSize.cx / kScreenWidth;
constexpr RECT kCrop{kViewfinder.left * kScale, kViewfinder.top* kScale, kViewfinder.right* kScale,
                     kViewfinder.bottom* kScale};
constexpr SIZE kWorkSize{120, 160};

/// Pure noise at the best quality takes two thirds of the raw frame's length; the EXIF segment is a few kilobytes.
constexpr std::size_t kJpegCapacity = CamGFunc::RoundUpToPage(2 * Yuv420Length(kPictureSize));

}  // namespace

PictureMaker::PictureMaker()
    : m_upright(Yuv420Length(kUprightSize)),
      m_picture(Yuv420Length(kPictureSize)),
      m_work(PixelCount(kWorkSize) * sizeof(WORD)),
      m_jpeg(kJpegCapacity) {}

bool PictureMaker::BuildReview(std::span<const BYTE> frame, std::span<BYTE> review) {
    return m_converter.fnConvertRotateFrame(frame, m_upright, FrameFormat::Yuv420Planar, FrameFormat::Rgb565,
                                            kSensorSize, kScreenSize, FrameRotation::Clockwise, {}) &&
           m_converter.fnScaleRGB565CroppedFrame(m_upright, review, kScreenSize,
                                                 {kViewfinder.Width(), kViewfinder.Height()},
                                                 {kViewfinder.left, kViewfinder.top});
}

std::span<const BYTE> PictureMaker::EncodeImage(std::span<const BYTE> frame, JpegQualityFlag quality) {
    const DWORD start = GetTickCount();
    if (!CamGFunc::RotateYuv420Planar90(frame, m_upright, kSensorSize))
        return {};
    CamLog(u"YUV420 Rotate takes %d (%dx%d)", GetTickCount() - start, kUprightSize.cx, kUprightSize.cy);
    if (!m_converter.fnScaleCroppedFrame(m_upright, m_picture, kUprightSize, kCrop, kPictureSize,
                                         FrameFormat::Yuv420Planar))
        return {};

    std::span<BYTE> jpeg = m_jpeg;
    EncodeJpegFile({.picture = m_picture,
                    .size = kPictureSize,
                    .format = FrameFormat::Yuv420Planar,
                    .quality = quality,
                    .scratch = m_work,
                    .smallSize = kWorkSize},
                   jpeg);
    return jpeg;
}

bool PictureMaker::SaveSnapImage(std::span<const BYTE> jpeg, std::u16string_view path) {
    // The picture gets its name only when it is whole: the battery can run out at any moment.
    const std::u16string draft = std::u16string(path) + u".part";
    CCamFile file;
    if (jpeg.empty() || !file.Open(draft, CCamFile::kCreate | CCamFile::kReadWrite))
        return false;

    const auto write = [&] {
        file.Write(jpeg);
        file.Close();
    };
    const auto discard = [&](const CCamError&) {
        file.Abort();
        DeleteFileW(draft);
        ThrowCamError();
    };
    if (!RunProtected(write, discard))
        return false;
    if (!MoveFileW(draft, path)) {
        DeleteFileW(draft);
        return false;
    }
    CamLog(u"Save Image OK");
    CamLog(u"-SaveSnapImage() Save Filename = %s", path);
    return true;
}
