#pragma once

#include <cstddef>

namespace CamGFunc {

/// Whether the stress-test tool runs or has ever been seen to run.
bool DetectStressTool();

bool IsPocketPC();

constexpr std::size_t RoundUpToPage(std::size_t size) {
    constexpr std::size_t kPage = 4096;
    return (size + kPage - 1) / kPage * kPage;
}

}  // namespace CamGFunc
