/*
 * Encodes 20 ms blocks of sound through the opencore-amrnb library and stores the frames in a
 * file. A file is created with its signature, takes frames one by one, and is finalized last; the
 * encoder itself never touches it.
 */
#include "platform/audio/AmrEncoder.h"

#include <algorithm>
#include <array>

#include <opencore-amrnb/interf_enc.h>

#include "platform/base/Text.h"

AmrEncoder::AmrEncoder(void* state, int mode) : m_state(state, Encoder_Interface_exit), m_mode(mode) {}

std::optional<std::size_t> AmrEncoder::Encode(std::span<const std::int16_t, kAmrFrameSamples> samples,
                                              std::span<BYTE, kAmrFrameRoom> frame) {
    // The library filters its input in place, although it declares it constant.
    std::array<std::int16_t, kAmrFrameSamples> input;
    std::ranges::copy(samples, input.begin());
    // The library is told no output size, so the fixed extent of the frame span is what guarantees
    // the room.
    const int length = Encoder_Interface_Encode(m_state.get(), Mode(m_mode), input.data(), frame.data(), 0);
    return length > 0 ? std::optional<std::size_t>(length) : std::nullopt;
}

std::optional<AmrEncoder> VO_CreateAMRNBEncoder(AmrParameters parameters) {
    // Past MR122 the library's enumeration goes on to comfort noise, which is no speech mode to
    // encode with.
    if (parameters.mode < MR475 || parameters.mode > MR122)
        return std::nullopt;
    void* state = Encoder_Interface_init(parameters.discontinuous);
    return state ? std::optional(AmrEncoder(state, parameters.mode)) : std::nullopt;
}

File VO_AMRNBCreateFile(std::string_view path) {
    File file = CreateFileW(ToUtf16(path), FileAccess::Write, CREATE_ALWAYS);
    return file && file.WriteAll(kAmrSignature.data(), kAmrSignature.size()) ? std::move(file) : File();
}

bool VO_AMRNBWriteSample(File& file, std::span<const BYTE> frame) {
    const std::size_t written = file.Write(frame.data(), frame.size()).value_or(0);
    if (written == frame.size())
        return true;
    // Takes back a partial frame: if 5 of 13 bytes were written, it steps back 5 and cuts the file
    // there.
    if (file.Seek(-std::int64_t(written), FILE_CURRENT))
        file.SetEndOfFile();
    return false;
}

bool VO_AMRNBFinalizeFile(File& file) {
    const bool flushed = file.Flush();
    // Close comes first in the condition so that it runs even when the flush failed.
    return file.Close() && flushed;
}
