#pragma once

#include <memory>
#include <optional>
#include <span>

#include "platform/audio/Amr.h"
#include "platform/base/Files.h"

struct AmrParameters {
    int mode;                    ///< 0 (4.75 kbit/s) to 7 (12.2 kbit/s)
    bool discontinuous = false;  ///< leaves out silence
};

class AmrEncoder {
public:
    /// The length of the encoded frame, or nothing on failure.
    std::optional<std::size_t> Encode(std::span<const std::int16_t, kAmrFrameSamples> samples,
                                      std::span<BYTE, kAmrFrameRoom> frame);

private:
    friend std::optional<AmrEncoder> VO_CreateAMRNBEncoder(AmrParameters parameters);

    AmrEncoder(void* state, int mode);

    std::unique_ptr<void, void (*)(void*)> m_state;
    int m_mode;
};

std::optional<AmrEncoder> VO_CreateAMRNBEncoder(AmrParameters parameters);

/// A file of no frames, in place of one that was there; closed on failure. The path is in the 8-bit code page.
File VO_AMRNBCreateFile(std::string_view path);

/// After a failure the file ends with the frame before.
bool VO_AMRNBWriteSample(File& file, std::span<const BYTE> frame);

/// Puts the file on the disk and closes it.
bool VO_AMRNBFinalizeFile(File& file);
