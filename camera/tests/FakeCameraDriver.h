#pragma once

#include "platform/base/Registry.h"

/// How the fake driver misbehaves. Its first frame of a capture is dark grey and its second light grey, and each turns
/// black as soon as the driver may take it back.
enum class DriverFault : DWORD {
    None,
    InitFails,
    OutOfMemory,
    PreviewFails,
    StillFails,
    NoFrame,
    ShortFrame,
    NoSecondFrame,
    ThirdFrame,
};

inline constexpr BYTE kFirstFrameGrey = 80;
inline constexpr BYTE kSecondFrameGrey = 200;

inline void SetDriverFault(DriverFault fault) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Test", u"DriverFault", DWORD(fault));
}

inline DriverFault CurrentDriverFault() {
    return DriverFault(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"Test", u"DriverFault").value_or(0));
}
