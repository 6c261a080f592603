/*
 * Checks text conversion, number parsing, formatting, the module log and calendar conversion,
 * mostly at their limits: malformed bytes, values out of range, formats that don't fit their
 * arguments and dates that don't exist.
 */
#include <cstring>

#include <gmock/gmock.h>

#include "platform/base/Clock.h"
#include "platform/base/Debug.h"
#include "platform/base/Locale.h"
#include "tests/support/Sandbox.h"

TEST(Text, SurvivesTheCodePageAndIsNeverCutInsideAPair) {
    const std::u16string text = u"Café 🥐";
    EXPECT_EQ(ToUtf16(ToUtf8(text)), text);
    // The byte FF never occurs in UTF-8. It becomes one replacement character, and its neighbours
    // stay.
    EXPECT_EQ(ToUtf16("a\xFFz"), u"a\uFFFDz");

    // Seven units leave room for six and the terminator. "Café " takes five and the emoji two, so
    // the whole pair is dropped rather than half of it kept.
    WCHAR field[7];
    EXPECT_FALSE(CopyText(field, text));
    EXPECT_EQ(FieldText(field), u"Café ");
}

TEST(Text, ReadsTheNumberAtItsStart) {
    EXPECT_EQ(ParseLong(u"  -12px"), -12);
    EXPECT_EQ(ParseLong(u"+7"), 7);
    EXPECT_EQ(ParseLong(u"x7"), 0);
    EXPECT_EQ(ParseLong(u"99999999999"), INT32_MAX);
    EXPECT_EQ(ParseUnsigned(u" 2Ag", 16), 42u);
    EXPECT_EQ(ParseDouble(u" -48.5,11"), -48.5);
    EXPECT_EQ(ParseDouble(u"nan"), 0);
}

TEST(Format, PrintsAsPrintfDoes) {
    EXPECT_EQ(Format(u"%s %03u%% %c", u"Köln", 7, u'N'), u"Köln 007% N");
    EXPECT_EQ(Format(u"%08X %d", E_FAIL, DWORD{0xFFFFFFFF} >> 1), u"80004005 2147483647");
    // The width of 7 is a minimum: "1.500000" already has eight characters, so it is neither
    // padded nor cut.
    EXPECT_EQ(Format(u"%.8f,%7f", -11.575, 1.5f), u"-11.57500000,1.500000");
    // "%ul" is "%u" followed by a plain letter l, which therefore stays in the output.
    EXPECT_EQ(Format(u"(%ul) %lu %s", 5, 6, "bytes"), u"(5l) 6 bytes");
}

// A wrong type, a missing argument, an unsupported or unfinished specifier and a huge width each
// give back the format untouched.
TEST(Format, LeavesAFormatThatDoesNotSuitItsArguments) {
    for (const std::u16string_view format : {u"%s", u"%d %d", u"%n", u"100%", u"%999999999d"})
        EXPECT_EQ(Format(format, 1), format);
}

TEST(ModuleLog, WritesTimedLinesAndTheBareFormatOfOneTooLong) {
    const DebugOutput output;
    ModuleLog log(u"Module");
    log.Write(u"long %s", {std::u16string(300, u'x')});
    log.Failure(u"name", {"folder/Source.cpp", 12});
    EXPECT_THAT(output.Text(),
                testing::MatchesRegex("[0-9:]{8} Module: long %s\n[0-9:]{8} Module: elog name Source 12\n"));
}

TEST(Calendar, ConvertsRealDatesOnly) {
    // The weekday is left at 0, a Sunday, though that day was a Thursday: the conversion must not
    // depend on it.
    EXPECT_EQ(SystemTimeToFileTime({.wYear = 1970, .wMonth = 1, .wDay = 1}), kUnixEpoch);

    // The third field is the weekday. The comparison of all bytes passes only if the way back
    // works out 4, Thursday, for 29 February 2024.
    const SYSTEMTIME leapDay{2024, 2, 4, 29, 23, 59, 58, 999};
    const SYSTEMTIME back = FileTimeToSystemTime(SystemTimeToFileTime(leapDay).value()).value();
    EXPECT_EQ(std::memcmp(&back, &leapDay, sizeof back), 0);

    // 2023 has no 29 February, month 257 would pass as 1 if cut to a byte, hours end at 23, and
    // FILETIME starts in 1601.
    const SYSTEMTIME impossible[] = {{2023, 2, 0, 29}, {2023, 257, 0, 1}, {2023, 1, 0, 1, 24}, {1600, 1, 0, 1}};
    for (const SYSTEMTIME& time : impossible)
        EXPECT_FALSE(SystemTimeToFileTime(time)) << time.wYear << '-' << time.wMonth;
    EXPECT_FALSE(FileTimeToSystemTime(FILETIME::FromCount(UINT64_MAX)));
}

TEST(Calendar, FollowsTheTimeZoneAndTheLocale) {
    // POSIX counts offsets westward, so "TEST-2" lies two hours east of UTC: eight quarters of an
    // hour. The division hides the short time between the two clock readings.
    setenv("TZ", "TEST-2", true);
    tzset();
    const std::uint64_t before = GetSystemTimeAsFileTime().Count() / FILETIME::kPerMillisecond;
    const std::uint64_t local = SystemTimeToFileTime(GetLocalTime())->Count() / FILETIME::kPerMillisecond;
    constexpr std::uint64_t kQuarterOfAnHour = 15 * 60 * 1000;
    EXPECT_EQ((local - before) / kQuarterOfAnHour, 8u);

    const SYSTEMTIME date{.wYear = 2009, .wMonth = 3, .wDay = 5, .wHour = 23};
    EXPECT_EQ(GetUserDefaultUILanguage(), kLanguageUsEnglish);
    EXPECT_EQ(GetDateFormatW(kLanguageUsEnglish, date, u"MMM dd',' yyyy"), u"Mar 05, 2009");
    EXPECT_EQ(GetDateFormatW(0x0407, date), u"5.3.2009");
}
