#pragma once

#include <optional>
#include <string>

#include "platform/base/Types.h"

namespace CamGFunc {

inline constexpr WCHAR kIpcSwitch[] = u"-velmoipc";

/// The highest capture mode that stands for a capture type.
inline constexpr DWORD kLastCaptureType = 9;
inline constexpr DWORD kNoCaptureMode = 0xFFFFFFFF;

struct CommandLine {
    DWORD captureMode = kNoCaptureMode;  ///< stays so only for an empty line
    std::u16string cleaned;
    bool isIpc = false;
    std::optional<DWORD> captureFormat;
    std::optional<DWORD> resolution;
    std::optional<DWORD> audio;
    std::optional<DWORD> jpegQuality;
};

CommandLine ParseCommandLine(std::u16string_view line);

}  // namespace CamGFunc
