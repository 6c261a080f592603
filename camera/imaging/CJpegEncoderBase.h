#pragma once

#include <span>

#include "platform/graphics/Geometry.h"

enum class EncodeResult {
    Ok = 0,
    NoHandle = -1,
    SourceTooSmall = -3,
    NoBuffer = -4,
    InitFailed = -5,
    EncodeFailed = -6,
    NoRequiredSize = -7,
    NotSetUp = -8,
    MoreOutput = -9,
    TargetTooSmall = -10,
    BadSourceType = -11,
    BadSize = -13,
    BadQuality = -14,
    Unsupported = -15,
    SettingRefused = -17,
};

enum JpegSourceType : DWORD {
    kSourceYuv420Planar = 1,
    kSourceYuv422Planar = 2,
    kSourceYuv444Planar = 4,
    kSourceRgbPlanar = 16,
    kSourceRgb24 = 32,
    kSourceRgb565 = 64,
    kSourceYuv422Packed = 128,
};

/// Each is named after the quality, out of 100, that it asks for.
enum JpegQualityFlag : DWORD {
    kQuality20 = 1,
    kQuality30 = 2,
    kQuality40 = 4,
    kQuality50 = 8,
    kQuality65 = 16,
    kQuality80 = 32,
    kQuality90 = 64,
};

struct DSVISUALONPARAMETER {
    DWORD size = sizeof(DSVISUALONPARAMETER);
    SIZE picture{};
    DWORD sourceType = kSourceYuv420Planar;
    DWORD quality = kQuality50;
    DWORD reserved = 0;
    BOOL thumbnail = FALSE;
    SIZE thumbnailSize{};
    DWORD reservedTail[2]{};
};
static_assert(sizeof(DSVISUALONPARAMETER) == 44);

class CJpegEncoderBase {
public:
    virtual ~CJpegEncoderBase() = default;

    /// `requiredSize` receives the length of a buffer that is sure to hold the stream.
    virtual EncodeResult SetupEncodeParameters(const DSVISUALONPARAMETER& parameters, std::size_t& requiredSize) = 0;

    /// Shortens `target` to the stream.
    virtual EncodeResult fnEncodeFrame(std::span<const BYTE> source, std::span<BYTE>& target) = 0;

protected:
    DSVISUALONPARAMETER m_parameters;
};
