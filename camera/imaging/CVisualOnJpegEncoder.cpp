#include "camera/imaging/CVisualOnJpegEncoder.h"

#include "camera/CamLog.h"

namespace {

struct SourceLayout {
    JpegSourceType sourceType;
    VoColorType colorType;
    int bytesPerPixel;   ///< of the first plane
    SIZE chromaDivisor;  ///< zero for a packed type
};

constexpr SourceLayout kSourceLayouts[] = {
    {kSourceYuv420Planar, VoColorType::Yuv420Planar, 1, {2, 2}},
    {kSourceYuv422Planar, VoColorType::Yuv422Planar, 1, {2, 1}},
    {kSourceYuv444Planar, VoColorType::Yuv444Planar, 1, {1, 1}},
    {kSourceRgbPlanar, VoColorType::RgbPlanar, 1, {1, 1}},
    {kSourceRgb24, VoColorType::Bgr24, 3, {}},
    {kSourceRgb565, VoColorType::Rgb565, 2, {}},
    {kSourceYuv422Packed, VoColorType::Yuyv, 2, {}},
};

const SourceLayout* FindLayout(DWORD sourceType) {
    constexpr DWORD kIgnoredBit = 8;
    const auto found = std::ranges::find(kSourceLayouts, sourceType & ~kIgnoredBit, &SourceLayout::sourceType);
    return found == std::end(kSourceLayouts) ? nullptr : found;
}

std::optional<LONG> QualityOf(DWORD flags) {
    constexpr DWORD kQualityBits = 0x7F;
    constexpr std::pair<JpegQualityFlag, LONG> kQualities[] = {{kQuality20, 20}, {kQuality30, 30}, {kQuality40, 40},
                                                               {kQuality50, 50}, {kQuality65, 65}, {kQuality80, 80},
                                                               {kQuality90, 90}};
    for (const auto& [flag, quality] : kQualities) {
        if ((flags & kQualityBits) == flag)
            return quality;
    }
    return std::nullopt;
}

EncodeResult Refuse(EncodeResult result, const char* reason, const char* operation = __builtin_FUNCTION()) {
    CamLog(u"[Camera] CVisualOnJpegEncoder::%s(), %s.", operation, reason);
    return result;
}

EncodeResult RefuseSetup(EncodeResult result, const char* reason) {
    CamLog(u"[Camera] SetupEncodeParameters(), %s.", reason);
    return result;
}

}  // namespace

EncodeResult CVisualOnJpegEncoder::fnEncodeBegin() {
    if (!m_hVOCodec && voJPEGEncInit(m_hVOCodec) != VORC_OK)
        return Refuse(EncodeResult::InitFailed, "voJPEGEncInit failed");
    return EncodeResult::Ok;
}

EncodeResult CVisualOnJpegEncoder::SetupEncodeParameters(const DSVISUALONPARAMETER& parameters,
                                                         std::size_t& requiredSize) {
    if (!m_hVOCodec)
        return RefuseSetup(EncodeResult::NoHandle, "m_hVOCodec is NULL");

    m_nIsSetupOK = false;
    m_parameters = parameters;
    const auto quality = QualityOf(parameters.quality);
    if (parameters.size != sizeof parameters)
        return RefuseSetup(EncodeResult::Unsupported, "It is not DSVISUALONPARAMETER");
    if (parameters.picture.cx == 0 || parameters.picture.cy == 0)
        return RefuseSetup(EncodeResult::BadSize, "Width or height is 0");
    if (!FindLayout(parameters.sourceType))
        return RefuseSetup(EncodeResult::BadSourceType, "Source type is not supported");
    if (!quality)
        return RefuseSetup(EncodeResult::BadQuality, "Quality is not supported");
    if (!ApplySettings(*quality))
        return EncodeResult::SettingRefused;

    // Only now: with a refused size the library would read a frame other than the one that was checked.
    m_nIsSetupOK = true;
    if (!ReadRequiredSize())
        return RefuseSetup(EncodeResult::NoRequiredSize, "Get VOID_PRE_JPEGSIZE failed");
    requiredSize = m_requiredSize;
    CamLog(u"[Camera] Required size is %d.", requiredSize);
    return EncodeResult::Ok;
}

bool CVisualOnJpegEncoder::ApplySettings(LONG quality) {
    const auto set = [this](VoParameter parameter, const char* name, LONG value) {
        const bool accepted = voJPEGEncSetParameter(*m_hVOCodec, parameter, value) == VORC_OK;
        if (!accepted)
            CamLog(u"[Camera] SetupEncodeParameters(), Set %s failed.", name);
        return accepted;
    };
    const bool thumbnail = m_parameters.thumbnail;
    return set(VOID_COM_VIDEO_WIDTH, "VOID_COM_VIDEO_WIDTH", m_parameters.picture.cx) &&
           set(VOID_COM_VIDEO_HEIGHT, "VOID_COM_VIDEO_HEIGHT", m_parameters.picture.cy) &&
           set(VOID_JPEG_QUALITY, "VOID_JPEG_QUALITY", quality) &&
           set(VOID_THUMPIC_SUPPT, "VOID_THUMPIC_SUPPT", thumbnail) &&
           (!thumbnail || (set(VOID_THUMPIC_WIDTH, "VOID_THUMPIC_WIDTH", m_parameters.thumbnailSize.cx) &&
                           set(VOID_THUMPIC_HEIGHT, "VOID_THUMPIC_HEIGHT", m_parameters.thumbnailSize.cy))) &&
           set(VOID_EXIFINFO_SUPPT, "VOID_EXIFINFO_SUPPT", 0);
}

bool CVisualOnJpegEncoder::ReadRequiredSize() {
    LONG size = 0;
    const bool known = voJPEGEncGetParameter(*m_hVOCodec, VOID_PRE_JPEGSIZE, size) == VORC_OK;
    m_requiredSize = size;
    return known;
}

EncodeResult CVisualOnJpegEncoder::fnSetSourceBuf(std::span<const BYTE> source) {
    if (!m_nIsSetupOK)
        return Refuse(EncodeResult::NotSetUp, "Parameters are not set up");
    if (!source.data())
        return Refuse(EncodeResult::NoBuffer, "SrcBuf is NULL");

    const SourceLayout& layout = *FindLayout(m_parameters.sourceType);
    const auto [width, height] = m_parameters.picture;
    const bool planar = layout.chromaDivisor.cx != 0;
    const int stride = width * layout.bytesPerPixel;
    const int chromaStride = planar ? width / layout.chromaDivisor.cx : 0;
    const std::size_t firstLength = std::size_t(stride) * height;
    const std::size_t chromaLength = planar ? std::size_t(chromaStride) * (height / layout.chromaDivisor.cy) : 0;
    if (source.size() < firstLength + 2 * chromaLength)
        return Refuse(EncodeResult::SourceTooSmall, "SrcBuf too small");

    m_source = {{source.data()}, {stride, chromaStride, chromaStride}, layout.colorType};
    if (planar) {
        m_source.planes[1] = source.data() + firstLength;
        m_source.planes[2] = source.data() + firstLength + chromaLength;
    }
    return EncodeResult::Ok;
}

EncodeResult CVisualOnJpegEncoder::EncodeFrameByChunk(std::span<BYTE>& chunk) {
    if (!m_nIsSetupOK)
        return Refuse(EncodeResult::NotSetUp, "Parameters are not set up");
    if (chunk.empty())
        return Refuse(EncodeResult::NoBuffer, "DestBuf is empty");
    if (m_requiredSize == 0 && !ReadRequiredSize())
        return Refuse(EncodeResult::NoRequiredSize, "Get VOID_PRE_JPEGSIZE failed");

    switch (voJPEGEncProcess(*m_hVOCodec, m_source, chunk)) {
    case VORC_OK:
        return EncodeResult::Ok;
    case VORC_JPEG_MORE_OUTPUT:
        return EncodeResult::MoreOutput;
    case VORC_WRONG_STATE:
        return Refuse(EncodeResult::Unsupported, "voJPEGEncProcess is in the wrong state");
    default:
        return Refuse(EncodeResult::EncodeFailed, "voJPEGEncProcess failed");
    }
}

EncodeResult CVisualOnJpegEncoder::fnEncodeFrame(std::span<const BYTE> source, std::span<BYTE>& target) {
    if (const EncodeResult result = fnSetSourceBuf(source); result != EncodeResult::Ok)
        return result;
    if (target.size() < m_requiredSize)
        return Refuse(EncodeResult::TargetTooSmall, "DestBuf too small");
    return EncodeFrameByChunk(target);
}
