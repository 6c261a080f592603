#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/Amr.h"
#include "platform/base/Types.h"

/// Reads an AMR file's sound from its beginning, decoding as it goes. A last frame that is cut off does not count.
class AmrDecoder {
public:
    /// Nothing for a file that cannot be read or is not AMR-NB.
    static std::optional<AmrDecoder> Open(std::u16string_view path);

    std::size_t SampleCount() const { return m_sampleCount; }

    /// How many samples were filled: fewer than all only at the end.
    std::size_t Read(std::span<std::int16_t> samples);

private:
    explicit AmrDecoder(std::vector<BYTE> bytes);

    /// Empty at the end.
    std::span<const BYTE> FrameAt(std::size_t offset) const;
    bool DecodeNextFrame();

    std::vector<BYTE> m_bytes;
    std::unique_ptr<void, void (*)(void*)> m_state;
    std::size_t m_sampleCount = 0;
    std::size_t m_nextFrame = kAmrSignature.size();
    std::array<std::int16_t, kAmrFrameSamples> m_decoded{};
    std::size_t m_nextSample = kAmrFrameSamples;
};
