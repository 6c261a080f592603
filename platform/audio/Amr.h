#pragma once

// AMR-NB, in the storage format of RFC 4867: a signature, then one frame for every 20 ms.

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kAmrSignature = "#!AMR\n";
inline constexpr std::uint32_t kAmrSampleRate = 8000;
inline constexpr std::size_t kAmrFrameSamples = 160;

/// Room for an encoded frame of any mode.
inline constexpr std::size_t kAmrFrameRoom = 40;
