#include "app/voice/AmrFileWriter.h"

#include "platform/base/Text.h"

bool AmrFileWriter::CreateEncoder(AmrParameters parameters) {
    m_encoder = VO_CreateAMRNBEncoder(parameters);
    return m_encoder.has_value();
}

bool AmrFileWriter::CreateFile(std::u16string_view path) {
    m_file = VO_AMRNBCreateFile(ToUtf8(path));
    return bool(m_file);
}

std::optional<std::size_t> AmrFileWriter::Encode(VoiceFrame samples) {
    const auto length = m_encoder->Encode(samples, m_frame);
    m_frameLength = length.value_or(0);
    return length;
}

bool AmrFileWriter::Append() {
    return VO_AMRNBWriteSample(m_file, std::span(m_frame).first(m_frameLength));
}

bool AmrFileWriter::Finalize() {
    m_encoder.reset();
    return VO_AMRNBFinalizeFile(m_file);
}
