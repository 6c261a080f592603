#pragma once

#include <optional>
#include <vector>

#include "platform/base/Types.h"

struct CaptureProfile {
    enum class LimitUnit : DWORD { Kilobytes, Bytes };

    DWORD captureType = 0;
    DWORD propertyFlags = 0;
    DWORD captureFormat = 0;
    DWORD encodeFormat = 0;
    bool hasLimit = false;
    LimitUnit limitUnit = LimitUnit::Kilobytes;
    DWORD limitSize = 0;
    DWORD mainCameraSize = 0;
    DWORD secondCameraSize = 0;

    /// 0 for none.
    DWORD LimitInBytes() const;
};

enum class ActiveCamera { Main, Second };

/// Never empty: without an enabled profile in the registry there is a built-in one.
std::vector<CaptureProfile> LoadCaptureProfiles(ActiveCamera camera);
void SaveCaptureProfiles(const std::vector<CaptureProfile>& profiles);
