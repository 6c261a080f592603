/*
 * Encodes a picture to JPEG and hands the result out piece by piece. The caller sets width and
 * height, may ask for the longest possible length, then calls voJPEGEncProcess until it no longer
 * answers VORC_JPEG_MORE_OUTPUT. Between those calls the encoder object holds the open stream, and
 * setting a parameter, reaching the end or a codec error discards it.
 */
#include "platform/imaging/codecs/JpegEncoder.h"

#include "platform/base/Debug.h"
#include "platform/imaging/codecs/JpegStream.h"

struct VoJpegEncoder {
    SIZE size{};
    LONG quality = 75;
    LONG hasThumbnail = 0;
    SIZE thumbnail{1, 1};
    std::optional<codecs::JpegStream> stream;
};

namespace {

constexpr LONG kMaxSide = 16384;
// The thumbnail header has one byte for each side.
constexpr LONG kMaxThumbnailSide = 255;
constexpr LONG kMaxQuality = 100;

// A refused value leaves the field as it was.
VoResult SetWithin(LONG& field, LONG value, LONG least, LONG most) {
    if (value < least || value > most)
        return VORC_INVALID_ARGUMENT;
    field = value;
    return VORC_OK;
}

bool HasSize(const VoJpegEncoder& encoder) {
    return encoder.size.cx > 0 && encoder.size.cy > 0;
}

/// The bound of libjpeg-turbo: two bytes for each sample of whole blocks, and the headers.
LONG LongestStream(const VoJpegEncoder& encoder) {
    constexpr LONG kBlock = 16, kComponents = 3, kHeaders = 2048;
    const auto padded = [](LONG side) { return (side + kBlock - 1) / kBlock * kBlock; };
    const LONG thumbnail = encoder.hasThumbnail ? encoder.thumbnail.cx * encoder.thumbnail.cy * kComponents : 0;
    // At 16384 by 16384 the main term is 1,610,612,736, which a 32-bit LONG still holds. A side of
    // 100 is padded to 112.
    return padded(encoder.size.cx) * padded(encoder.size.cy) * kComponents * 2 + thumbnail + kHeaders;
}

VoResult Produce(VoJpegEncoder& encoder, const VoImage& picture, std::span<BYTE>& output) {
    // Settings and picture are taken up here, for the first piece. Later calls go on with the same
    // stream and do not look at `picture`.
    if (!encoder.stream) {
        const auto planes = codecs::Unpack(picture, encoder.size);
        if (!planes)
            return VORC_INVALID_ARGUMENT;
        encoder.stream.emplace(*planes, encoder.quality,
                               encoder.hasThumbnail ? std::optional(encoder.thumbnail) : std::nullopt);
    }
    output = output.first(encoder.stream->Read(output));
    if (!encoder.stream->AtEnd())
        return VORC_JPEG_MORE_OUTPUT;
    // Without this the next picture would get an empty piece instead of a stream of its own.
    encoder.stream.reset();
    return VORC_OK;
}

}  // namespace

VoResult voJPEGEncInit(VoJpegHandle& handle) {
    // The handle has a deleter of its own, so ownership passes over as a plain pointer. An encoder
    // already in the handle is destroyed.
    handle.reset(std::make_unique<VoJpegEncoder>().release());
    return VORC_OK;
}

void voJPEGEncUninit(VoJpegEncoder* encoder) {
    std::default_delete<VoJpegEncoder>()(encoder);
}

VoResult voJPEGEncSetParameter(VoJpegEncoder& encoder, VoParameter parameter, LONG value) {
    // Happens even when the value is then refused.
    encoder.stream.reset();
    switch (parameter) {
    case VOID_COM_VIDEO_WIDTH:
        return SetWithin(encoder.size.cx, value, 1, kMaxSide);
    case VOID_COM_VIDEO_HEIGHT:
        return SetWithin(encoder.size.cy, value, 1, kMaxSide);
    case VOID_JPEG_QUALITY:
        return SetWithin(encoder.quality, value, 1, kMaxQuality);
    case VOID_THUMPIC_SUPPT:
        return SetWithin(encoder.hasThumbnail, value, 0, 1);
    case VOID_THUMPIC_WIDTH:
        return SetWithin(encoder.thumbnail.cx, value, 1, kMaxThumbnailSide);
    case VOID_THUMPIC_HEIGHT:
        return SetWithin(encoder.thumbnail.cy, value, 1, kMaxThumbnailSide);
    case VOID_EXIFINFO_SUPPT:
        return value == 0 ? VORC_OK : VORC_INVALID_ARGUMENT;
    default:
        return VORC_INVALID_ARGUMENT;
    }
}

VoResult voJPEGEncGetParameter(const VoJpegEncoder& encoder, VoParameter parameter, LONG& value) {
    if (parameter != VOID_PRE_JPEGSIZE)
        return VORC_INVALID_ARGUMENT;
    if (!HasSize(encoder))
        return VORC_WRONG_STATE;
    value = LongestStream(encoder);
    return VORC_OK;
}

VoResult voJPEGEncProcess(VoJpegEncoder& encoder, const VoImage& picture, std::span<BYTE>& output) {
    if (!HasSize(encoder))
        return VORC_WRONG_STATE;
    try {
        return Produce(encoder, picture, output);
    } catch (const codecs::JpegError& error) {
        NKDbgPrintfW(u"JPEG encoder: %s\n", error.what());
        // The codec cannot go on after an error, so the next call starts from the beginning.
        encoder.stream.reset();
        return VORC_FAILED;
    }
}
