#include "platform/audio/AmrDecoder.h"

#include <algorithm>

#include <opencore-amrnb/interf_dec.h>

#include "platform/base/Files.h"

namespace {

/// Nearly three hours.
constexpr std::size_t kMaxFileBytes = 16 << 20;

/// By frame type, the header byte included: eight speech modes, comfort noise, and types that carry no sound.
constexpr std::size_t kFrameBytes[16] = {13, 14, 16, 18, 20, 21, 27, 32, 6, 7, 6, 6, 1, 1, 1, 1};
constexpr int kComfortNoise = 8;
constexpr BYTE kNoDataFrame = 0x7C;

int FrameType(BYTE header) {
    return header >> 3 & 0x0F;
}

}  // namespace

std::optional<AmrDecoder> AmrDecoder::Open(std::u16string_view path) {
    auto bytes = ReadWholeFile(path, kMaxFileBytes);
    if (!bytes ||
        !std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()).starts_with(kAmrSignature))
        return std::nullopt;
    return AmrDecoder(std::move(*bytes));
}

AmrDecoder::AmrDecoder(std::vector<BYTE> bytes)
    : m_bytes(std::move(bytes)), m_state(Decoder_Interface_init(), Decoder_Interface_exit) {
    for (std::size_t offset = m_nextFrame; !FrameAt(offset).empty(); offset += FrameAt(offset).size())
        m_sampleCount += kAmrFrameSamples;
}

std::size_t AmrDecoder::Read(std::span<std::int16_t> samples) {
    std::size_t count = 0;
    while (count < samples.size() && (m_nextSample < m_decoded.size() || DecodeNextFrame()))
        samples[count++] = m_decoded[m_nextSample++];
    return count;
}

std::span<const BYTE> AmrDecoder::FrameAt(std::size_t offset) const {
    const auto rest = std::span(m_bytes).subspan(offset);
    const std::size_t length = rest.empty() ? 0 : kFrameBytes[FrameType(rest.front())];
    return rest.first(length <= rest.size() ? length : 0);
}

bool AmrDecoder::DecodeNextFrame() {
    const auto frame = FrameAt(m_nextFrame);
    if (frame.empty())
        return false;
    m_nextFrame += frame.size();

    // The library trusts a frame's type and takes no length, so it gets only the types it knows, with room to spare.
    std::array<BYTE, kAmrFrameRoom> input{kNoDataFrame};
    if (FrameType(frame.front()) <= kComfortNoise)
        std::ranges::copy(frame, input.begin());
    Decoder_Interface_Decode(m_state.get(), input.data(), m_decoded.data(), 0);
    m_nextSample = 0;
    return true;
}
