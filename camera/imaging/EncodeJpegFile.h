#pragma once

#include "camera/imaging/CJpegEncoderBase.h"
#include "camera/imaging/ExifInfo.h"
#include "camera/imaging/FrameFormat.h"

enum class JpegFileResult { Ok = 0, EncodingFailed = 12, EncoderNotReady = 14, BadArguments = 87 };

struct JpegJob {
    std::span<const BYTE> picture;
    SIZE size;
    FrameFormat format;  ///< Rgb24, Yuv420Planar or Yuyv
    JpegQualityFlag quality;
    Flash flash = Flash::NotFired;
    WORD orientation = kExifUpright;

    /// The stream passes through here, in chunks no longer than a frame of `smallSize`.
    std::span<BYTE> scratch;
    SIZE smallSize;
};

/// Builds a whole JPEG file, with its EXIF data, and shortens `output` to it. After a failure, which includes a file
/// that does not fit, `output` is empty.
JpegFileResult EncodeJpegFile(const JpegJob& job, std::span<BYTE>& output);
