#include "camera/imaging/EncodeJpegFile.h"

#include <utility>

#include "camera/CamLog.h"
#include "camera/imaging/CVisualOnJpegEncoder.h"

namespace {

constexpr std::array<BYTE, 2> kStartOfImage{0xFF, 0xD8};

struct InputFormat {
    FrameFormat format;
    JpegSourceType sourceType;
    std::size_t bitsPerPixel;

    std::size_t Length(SIZE size) const { return PixelCount(size) * bitsPerPixel / 8; }
};

constexpr InputFormat kInputFormats[] = {
    {FrameFormat::Rgb24, kSourceRgb24, 24},
    {FrameFormat::Yuv420Planar, kSourceYuv420Planar, 12},
    {FrameFormat::Yuyv, kSourceYuv422Packed, 16},
};

/// The length of the stream; nothing when encoding fails or the stream does not fit.
std::optional<std::size_t> CopyStream(CVisualOnJpegEncoder& encoder, std::span<BYTE> scratch, std::span<BYTE> target) {
    std::size_t length = 0;
    for (auto result = EncodeResult::MoreOutput; result == EncodeResult::MoreOutput;) {
        std::span<BYTE> chunk = scratch;
        result = encoder.EncodeFrameByChunk(chunk);
        if ((result != EncodeResult::Ok && result != EncodeResult::MoreOutput) || chunk.size() > target.size() - length)
            return std::nullopt;
        std::ranges::copy(chunk, target.begin() + length);
        length += chunk.size();
    }
    return length;
}

JpegFileResult Fail(JpegFileResult result) {
    CamLog(u"[Camera] EncodeJpegFile() failed. %d", result);
    return result;
}

}  // namespace

JpegFileResult EncodeJpegFile(const JpegJob& job, std::span<BYTE>& output) {
    const std::span<BYTE> block = std::exchange(output, {});
    const auto input = std::ranges::find(kInputFormats, job.format, &InputFormat::format);
    if (job.picture.empty() || job.scratch.empty() || block.size() < kStartOfImage.size() ||
        input == std::end(kInputFormats))
        return Fail(JpegFileResult::BadArguments);

    CVisualOnJpegEncoder encoder;
    std::size_t requiredSize = 0;
    const DSVISUALONPARAMETER parameters{.picture = job.size, .sourceType = input->sourceType, .quality = job.quality};
    if (encoder.fnEncodeBegin() != EncodeResult::Ok ||
        encoder.SetupEncodeParameters(parameters, requiredSize) != EncodeResult::Ok ||
        encoder.fnSetSourceBuf(job.picture) != EncodeResult::Ok)
        return Fail(JpegFileResult::EncoderNotReady);

    std::ranges::copy(kStartOfImage, block.begin());
    const std::size_t segment =
        BuildExifInfo(block.subspan(kStartOfImage.size()), job.size, job.flash, job.orientation);

    // The encoder's own start marker lands on the segment's last two bytes, which are put back afterwards.
    const std::array kept{block[segment], block[segment + 1]};
    const std::size_t chunkSize = std::min(input->Length(job.smallSize), job.scratch.size());
    const auto stream = CopyStream(encoder, job.scratch.first(chunkSize), block.subspan(segment));
    if (!stream)
        return Fail(JpegFileResult::EncodingFailed);
    std::ranges::copy(kept, block.begin() + segment);

    output = block.first(segment + *stream);
    return JpegFileResult::Ok;
}
