#pragma once

#include "camera/imaging/CJpegEncoderBase.h"
#include "platform/imaging/codecs/JpegEncoder.h"

/// The encoder on the phone's JPEG library. Its operations are declared in the order in which they are called.
class CVisualOnJpegEncoder final : public CJpegEncoderBase {
public:
    EncodeResult fnEncodeBegin();
    EncodeResult SetupEncodeParameters(const DSVISUALONPARAMETER& parameters, std::size_t& requiredSize) override;

    /// The buffer is borrowed until the last chunk has been taken.
    EncodeResult fnSetSourceBuf(std::span<const BYTE> source);

    /// Shortens `chunk` to what was produced. EncodeResult::MoreOutput until the stream has ended.
    EncodeResult EncodeFrameByChunk(std::span<BYTE>& chunk);

    EncodeResult fnEncodeFrame(std::span<const BYTE> source, std::span<BYTE>& target) override;

private:
    bool ApplySettings(LONG quality);
    bool ReadRequiredSize();

    bool m_nIsSetupOK = false;
    std::size_t m_requiredSize = 0;
    VoJpegHandle m_hVOCodec;
    VoImage m_source{};
};
