/*
 * Keeps two kinds of time. GetTickCount and Sleep follow a clock whose speed can be changed, while
 * the system time runs at the host's own pace. Calendar conversions go through FileMoment, a count
 * of 100 ns ticks that is shifted between the epoch of 1601 and that of the system clock.
 */
#include "platform/base/Clock.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/base/Host.h"
#include "platform/base/Text.h"

using namespace std::chrono;

namespace {

using FileTicks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
using FileMoment = sys_time<FileTicks>;

constexpr int kFirstYear = 1601;
// A signed 64-bit count of such ticks from 1601 runs out during 30828, so this is the last year
// that fits whole.
constexpr int kLastYear = 30827;
constexpr FileMoment kEpoch = sys_days(year(kFirstYear) / January / 1);
constexpr char kSpeedVariable[] = "VESTIGA_CLOCK_SPEED";

// The environment is read once, at the first use. A factor that is missing, zero, negative or not
// a number counts as 1.
std::atomic<double>& Speed() {
    static std::atomic<double> speed = [] {
        const char* setting = std::getenv(kSpeedVariable);
        const double factor = setting ? ParseDouble(ToUtf16(setting)) : 1;
        return factor > 0 ? factor : 1;
    }();
    return speed;
}

FILETIME ToFileTime(FileMoment moment) {
    return FILETIME::FromCount((moment - kEpoch).count());
}

FileMoment ToMoment(FILETIME time) {
    return kEpoch + FileTicks(time.Count());
}

FILETIME ToLocalTime(FILETIME utc) {
    // The offset is looked up for the moment being converted, so summer time applies by that date
    // and not by today's.
    const std::time_t unixTime = floor<seconds>(ToMoment(utc)).time_since_epoch().count();
    std::tm local{};
    localtime_r(&unixTime, &local);
    return ToFileTime(ToMoment(utc) + seconds(local.tm_gmtoff));
}

}  // namespace

void host::SetClockSpeed(double factor) {
    Speed() = factor;
    // Processes started from now on inherit the variable and so run at the same speed.
    setenv(kSpeedVariable, std::to_string(factor).c_str(), true);
}

nanoseconds host::RealDuration(DWORD span) {
    // At speed 4, a span of 100 ms takes 25 ms. Rounding up keeps a sleep from ending early.
    return ceil<nanoseconds>(duration<double, std::milli>(span / Speed()));
}

DWORD GetTickCount() {
    const duration<double, std::milli> uptime = steady_clock::now().time_since_epoch();
    // A double too large for a DWORD must not be converted to it directly; going through 64 bits
    // makes it wrap, so 4294967301 becomes 5.
    return DWORD(std::uint64_t(uptime.count() * Speed()));
}

void Sleep(DWORD span) {
    std::this_thread::sleep_for(host::RealDuration(span));
}

FILETIME GetSystemTimeAsFileTime() {
    return ToFileTime(floor<FileTicks>(system_clock::now()));
}

SYSTEMTIME GetSystemTime() {
    return *FileTimeToSystemTime(GetSystemTimeAsFileTime());
}

SYSTEMTIME GetLocalTime() {
    return *FileTimeToSystemTime(ToLocalTime(GetSystemTimeAsFileTime()));
}

std::optional<FILETIME> SystemTimeToFileTime(const SYSTEMTIME& time) {
    // These bounds come first because month and day hold only small numbers, and a month of 257
    // could otherwise pass for 1.
    if (time.wYear < kFirstYear || time.wYear > kLastYear || time.wMonth > 12 || time.wDay > 31 || time.wHour > 23 ||
        time.wMinute > 59 || time.wSecond > 59 || time.wMilliseconds > 999)
        return std::nullopt;
    const year_month_day date = year(time.wYear) / month(time.wMonth) / day(time.wDay);
    // Catches what the bounds let through: a month or day 0, or 30 February. wDayOfWeek is
    // ignored.
    if (!date.ok())
        return std::nullopt;
    return ToFileTime(sys_days(date) + hours(time.wHour) + minutes(time.wMinute) + seconds(time.wSecond) +
                      milliseconds(time.wMilliseconds));
}

std::optional<SYSTEMTIME> FileTimeToSystemTime(FILETIME time) {
    // The ticks are signed, so a larger count would turn negative.
    if (time.Count() > INT64_MAX)
        return std::nullopt;
    const sys_days midnight = floor<days>(ToMoment(time));
    const year_month_day date(midnight);
    // What is left below a millisecond is cut off.
    const hh_mm_ss clock(floor<milliseconds>(ToMoment(time) - midnight));
    return SYSTEMTIME{.wYear = WORD(int(date.year())),
                      .wMonth = WORD(unsigned(date.month())),
                      .wDayOfWeek = WORD(weekday(midnight).c_encoding()),
                      .wDay = WORD(unsigned(date.day())),
                      .wHour = WORD(clock.hours().count()),
                      .wMinute = WORD(clock.minutes().count()),
                      .wSecond = WORD(clock.seconds().count()),
                      .wMilliseconds = WORD(clock.subseconds().count())};
}
