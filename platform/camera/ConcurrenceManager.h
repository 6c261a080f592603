#pragma once

// The library that arbitrates between users of the camera. A phone need not have one.

#include "platform/base/Types.h"

inline constexpr WCHAR kConcurrenceLibrary[] = u"Kovanta.dll";

extern "C" {
/// 1 when a program that outranks the caller holds the resource. The names are those of the caller's worker window.
VESTIGA_EXPORT int gCMIsHigherPriorityAPExist(LPCWSTR windowClass, LPCWSTR title, int resource);

/// The message that tells the worker window to give the resource up.
VESTIGA_EXPORT UINT gCMGetNotifyMessage();

VESTIGA_EXPORT void gCMFinishRelease();
}
