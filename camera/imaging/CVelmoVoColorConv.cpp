#include "camera/imaging/CVelmoVoColorConv.h"

#include "camera/CamLog.h"
#include "platform/imaging/codecs/ColorConversion.h"

namespace {

/// Checks an operation's arguments; its name is filled in by the compiler.
bool Accepts(VoSource source, VoTarget target, std::initializer_list<SIZE> sizes,
             const char* operation = __builtin_FUNCTION()) {
    const auto isZero = [](SIZE size) { return size.cx == 0 || size.cy == 0; };
    if (!source.empty() && !target.empty() && std::ranges::none_of(sizes, isZero))
        return true;
    CamLog(u" CVelmoVoColorConv::%s(%x, %x)", operation, source.data(), target.data());
    return false;
}

bool Succeeded(const char* call, VoResult result) {
    if (result != VORC_OK)
        CamLog(u" %s failed. %x", call, result);
    return result == VORC_OK;
}

std::optional<VoRotation> RotationCode(FrameRotation rotation) {
    switch (rotation) {
    case FrameRotation::None:
        return VoRotation::None;
    case FrameRotation::Clockwise:
        return VoRotation::Clockwise;
    case FrameRotation::Anticlockwise:
        return VoRotation::Anticlockwise;
    case FrameRotation::Half:
        return VoRotation::Half;
    }
    CamLog(u" CVelmoVoColorConv: rotation %d is not supported.", rotation);
    return std::nullopt;
}

}  // namespace

std::optional<VoColorType> CVelmoVoColorConv::fnGetVOvideoType(FrameFormat format) {
    constexpr std::pair<FrameFormat, VoColorType> kTypes[] = {
        {FrameFormat::Yuv420Packed, VoColorType::Yuv420Packed},
        {FrameFormat::Yuyv2, VoColorType::Yuyv2},
        {FrameFormat::Yuv444Packed, VoColorType::Yuv444Packed},
        {FrameFormat::Rgb565, VoColorType::Rgb565},
        {FrameFormat::Rgb24, VoColorType::Bgr24},
        {FrameFormat::Yuv420Planar, VoColorType::Yuv420Planar},
        {FrameFormat::Yvyu2, VoColorType::Yvyu2},
        {FrameFormat::Yuyv, VoColorType::Yuyv},
        {FrameFormat::Rgb555, VoColorType::Rgb555},
        {FrameFormat::Yvyu, VoColorType::Yvyu},
        {FrameFormat::Uyvy, VoColorType::Uyvy},
        {FrameFormat::Yuv444Planar, VoColorType::Yuv444Planar},
        {FrameFormat::Uyvy2, VoColorType::Uyvy2},
        {FrameFormat::Vyuy, VoColorType::Vyuy},
        {FrameFormat::Vyuy2, VoColorType::Vyuy2},
        {FrameFormat::Yuv422Planar, VoColorType::Yuv422Planar},
    };
    for (const auto& [code, type] : kTypes) {
        if (code == format)
            return type;
    }
    CamLog(u" CVelmoVoColorConv::fnGetVOvideoType(%d) Video type(dest) is not supported.", format);
    return std::nullopt;
}

bool CVelmoVoColorConv::fnScaleFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize,
                                     FrameFormat format) {
    if (!Accepts(source, target, {sourceSize, targetSize}))
        return false;
    const auto type = fnGetVOvideoType(format);
    return type && Succeeded("voScaleFrame", voScaleFrame(source, target, sourceSize, targetSize, *type));
}

bool CVelmoVoColorConv::fnConvertFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size,
                                       int stride) {
    if (!Accepts(source, target, {size}))
        return false;
    const auto sourceType = fnGetVOvideoType(from);
    const auto targetType = fnGetVOvideoType(to);
    return sourceType && targetType &&
           Succeeded("voColorConvert",
                     voColorConvert(source, target, *sourceType, *targetType, size, stride != 0 ? stride : size.cx));
}

bool CVelmoVoColorConv::fnConvertRotateFrame(Source source, Target target, FrameFormat from, FrameFormat to, SIZE size,
                                             SIZE targetSize, FrameRotation rotation, SIZE extra) {
    if (!Accepts(source, target, {size, targetSize}))
        return false;
    const auto turn = RotationCode(rotation);
    if (!turn)
        return false;

    const RECT whole{0, 0, size.cx, size.cy};
    const SIZE scaled = Turned(targetSize);
    if (to == FrameFormat::Rgb565 && from == FrameFormat::Yuv420Planar) {
        return Succeeded("voYUV420PlanartoRGB16Rotate",
                         voYUV420PlanartoRGB16Rotate(source, target, size, whole, scaled, extra, *turn));
    }
    if (to == FrameFormat::Rgb565 && from == FrameFormat::Yuv420Packed) {
        return Succeeded("voYUV420PacktoRGB16Rotate",
                         voYUV420PacktoRGB16Rotate(source, target, size, whole, scaled, *turn));
    }
    if (to == FrameFormat::Rgb565 && (from == FrameFormat::Vyuy || from == FrameFormat::Vyuy2)) {
        return Succeeded("voYUV422PacktoRGB16Rotate", voYUV422PacktoRGB16Rotate(*fnGetVOvideoType(from), source, target,
                                                                                size, whole, scaled, *turn));
    }
    CamLog(u" CVelmoVoColorConv::fnConvertRotateFrame source type or dest type  is wrong");
    return false;
}

bool CVelmoVoColorConv::fnRotateRGB16(Source source, Target target, SIZE size, FrameRotation rotation) {
    return Accepts(source, target, {size}) && fnRotateFrame(source, target, FrameFormat::Rgb565, size, rotation);
}

bool CVelmoVoColorConv::fnRGB565toYUV420(Source source, Target target, SIZE size) {
    return Accepts(source, target, {size}) &&
           fnConvertFrame(source, target, FrameFormat::Rgb565, FrameFormat::Yuv420Planar, size, size.cx);
}

bool CVelmoVoColorConv::fnScaleRGB565CroppedFrame(Source source, Target target, SIZE sourceSize, SIZE targetSize,
                                                  POINT cropOrigin) {
    const RECT crop = RECT::At(cropOrigin.x, cropOrigin.y, targetSize.cx, targetSize.cy);
    return Accepts(source, target, {sourceSize, targetSize}) &&
           Succeeded("voRotateCroppedFrame", voRotateCroppedFrame(source, target, sourceSize, crop, targetSize,
                                                                  VoColorType::Rgb565, VoRotation::None));
}

bool CVelmoVoColorConv::fnScaleCroppedFrame(Source source, Target target, SIZE sourceSize, const RECT& crop,
                                            SIZE targetSize, FrameFormat format) {
    if (!Accepts(source, target, {sourceSize, {crop.Width(), crop.Height()}, targetSize}))
        return false;
    const auto type = fnGetVOvideoType(format);
    return type &&
           Succeeded("voScaleCroppedFrame", voScaleCroppedFrame(source, target, sourceSize, crop, targetSize, *type));
}

bool CVelmoVoColorConv::fnRotateFrame(Source source, Target target, FrameFormat format, SIZE size,
                                      FrameRotation rotation) {
    const auto type = fnGetVOvideoType(format);
    const auto turn = RotationCode(rotation);
    return type && turn && Succeeded("voRotateFrame", voRotateFrame(source, target, size, size, *type, *turn));
}
