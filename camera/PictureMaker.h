#pragma once

#include <string_view>
#include <vector>

#include "camera/imaging/CJpegEncoderBase.h"
#include "camera/imaging/CVelmoVoColorConv.h"

/// Of the driver's still frames, which lie on their side.
inline constexpr SIZE kSensorSize{640, 480};
inline constexpr SIZE kPictureSize{400, 400};

/// Makes the review image and the picture file from the driver's frames. Both show what the viewfinder did.
class PictureMaker {
public:
    PictureMaker();

    /// RGB565, of the viewfinder's size.
    bool BuildReview(std::span<const BYTE> frame, std::span<BYTE> review);

    /// A JPEG file that lasts until the next call. Empty on failure.
    std::span<const BYTE> EncodeImage(std::span<const BYTE> frame, JpegQualityFlag quality);

    /// The file is there whole and on the disk, or not at all. A failed write is raised through the error frames.
    static bool SaveSnapImage(std::span<const BYTE> jpeg, std::u16string_view path);

private:
    CVelmoVoColorConv m_converter;
    std::vector<BYTE> m_upright;
    std::vector<BYTE> m_picture;
    std::vector<BYTE> m_work;
    std::vector<BYTE> m_jpeg;
};
