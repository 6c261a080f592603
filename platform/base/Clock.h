#pragma once

#include <compare>
#include <optional>
#include <string>

#include "platform/base/Types.h"

/// Milliseconds since some moment in the past, the same in every process. It wraps, so only differences count.
DWORD GetTickCount();
void Sleep(DWORD milliseconds);

/// Hundreds of nanoseconds since the start of 1601.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;

    static constexpr std::uint64_t kPerMillisecond = 10'000;

    static constexpr FILETIME FromCount(std::uint64_t count) { return {DWORD(count), DWORD(count >> 32)}; }
    constexpr std::uint64_t Count() const { return std::uint64_t{dwHighDateTime} << 32 | dwLowDateTime; }
    bool operator==(const FILETIME&) const = default;
};
static_assert(sizeof(FILETIME) == 8);

inline constexpr FILETIME kUnixEpoch = FILETIME::FromCount(116'444'736'000'000'000);

struct SYSTEMTIME {
    WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

SYSTEMTIME GetSystemTime();
SYSTEMTIME GetLocalTime();
FILETIME GetSystemTimeAsFileTime();

/// Nothing for a date or time that does not exist. Neither changes the time zone.
std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time);
std::optional<SYSTEMTIME> FileTimeToSystemTime(FILETIME time);
