#pragma once

#include "platform/base/Clock.h"

/// So many units of 100 ns after the time from which the tests count the times of their places: a place is only ever
/// made at a date that has been.
inline FILETIME TimeAfter(std::uint64_t count) {
    static const std::uint64_t start = SystemTimeToFileTime({2009, 3, 0, 5}).value().Count();
    return FILETIME::FromCount(start + count);
}
