#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/AmrEncoder.h"

/// 20 ms of sound.
using VoiceFrame = std::span<const std::int16_t, kAmrFrameSamples>;

/// Encodes frames and appends them to an AMR file.
class AmrFileWriter {
public:
    bool CreateEncoder(AmrParameters parameters);

    /// Empties a file that is there.
    bool CreateFile(std::u16string_view path);

    /// The length of the encoded frame, which Append then writes.
    std::optional<std::size_t> Encode(VoiceFrame samples);
    bool Append();

    bool Finalize();

private:
    std::optional<AmrEncoder> m_encoder;
    File m_file;
    std::array<BYTE, kAmrFrameRoom> m_frame{};
    std::size_t m_frameLength = 0;
};
