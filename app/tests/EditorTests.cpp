/*
 * Checks the rules behind the record editor: how finished entries are cut and capped, which digit
 * gives way during typing, how positions are written out, and what is taken over from a photo's
 * file name and GPS tags.
 */
#include <gtest/gtest.h>

#include "app/detail/GeoText.h"
#include "app/editor/EntryRules.h"
#include "app/editor/PhotoFacts.h"
#include "platform/base/Text.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Tools.h"

namespace {

using enum EntryKind;

std::u16string Letters(std::size_t count) {
    return std::u16string(count, u'a');
}

TEST(EntryRules, CutTextsAndCapNumbers) {
    // Texts are measured in UTF-16 units, and a bowl takes two: after 46 letters one fits into 48,
    // after 47 it is dropped whole. Degrees keep their last digits before the cap, so a latitude
    // of 107 becomes 07 and then 7, while 95 is capped at 89.
    const struct {
        EntryKind kind;
        std::u16string typed, kept;
    } cases[] = {
        {Name, u"", u"Former"},
        {Name, Letters(60), Letters(48)},
        {Name, Letters(46) + u"🍜🍜", Letters(46) + u"🍜"},
        {Name, Letters(47) + u"🍜", Letters(47)},
        {Phone, u"", u""},
        {Phone, Letters(21), Letters(20)},
        {LongText, Letters(512), Letters(511)},
        {LongText, Letters(510) + u"🍜", Letters(510)},
        {LatitudeDegrees, u"95", u"89"},
        {LatitudeDegrees, u"107", u"7"},
        {LatitudeDegrees, u"", u"0"},
        {LongitudeDegrees, u"200", u"179"},
        {LongitudeDegrees, u"9012", u"12"},
        {MinutesOrSeconds, u"75", u"59"},
        {MinutesOrSeconds, u"7", u"07"},
        {MinutesOrSeconds, u"", u"00"},
        {Hundredths, u"199", u"99"},
    };
    for (const auto& [kind, typed, kept] : cases)
        EXPECT_EQ(ApplyEntryRule(kind, typed, u"Former"), kept) << ToUtf8(typed);
}

TEST(EntryRules, DropTheDigitThatIsFarthestFromTheCaret) {
    // With the caret at the end of 123 the first digit goes, leaving 23; with the caret further
    // in, the last one goes. Hundredths are not cut during typing.
    const struct {
        EntryKind kind;
        std::u16string typed;
        int caret;
        std::u16string shown;
    } cases[] = {
        {LatitudeDegrees, u"123", 3, u"23"},    {LatitudeDegrees, u"123", 2, u"12"},
        {MinutesOrSeconds, u"123", 1, u"12"},   {MinutesOrSeconds, u"9", 1, u"9"},
        {LongitudeDegrees, u"123", 3, u"123"},  {LongitudeDegrees, u"1234", 4, u"234"},
        {LongitudeDegrees, u"1234", 3, u"123"}, {Hundredths, u"1234", 4, u"1234"},
    };
    for (const auto& [kind, typed, caret, shown] : cases)
        EXPECT_EQ(ApplyInputLimit(kind, typed, caret), shown) << ToUtf8(typed) << " at " << caret;
}

TEST(GeoText, HasWholeSecondsAndIsEmptyForNoPosition) {
    // Seconds are cut off, not rounded: 48.1371 gives 8.226 minutes and 13.56 seconds, shown as
    // 13. Only 0, 0 together stands for no position.
    const struct {
        double latitude, longitude;
        std::string text;
    } cases[] = {
        {0, 0, ""},
        {0, 0.5, "0°0'0\"N, 0°30'0\"E"},
        {48.1371, 11.5755, "48°8'13\"N, 11°34'31\"E"},
        {-33.99999999, -70.25, "33°59'59\"S, 70°15'0\"W"},
    };
    for (const auto& [latitude, longitude, text] : cases)
        EXPECT_EQ(ToUtf8(FormatGeoText(latitude, longitude)), text);
}

TEST(PhotoFacts, NameIsTheFilesUpToItsLastFullStop) {
    EXPECT_EQ(ToUtf8(FileNameStem(u"\\Card\\lake.2009.jpg")), "lake.2009");
    // A full stop in a folder's name must not count.
    EXPECT_EQ(ToUtf8(FileNameStem(u"\\my.trips\\lake")), "lake");
    EXPECT_EQ(ToUtf8(FileNameStem(u"lake.jpg")), "lake");
}

TEST(PhotoFacts, PositionCountsOnlyWithAGoodFix) {
    // A dilution of 6.0 is still accepted and 6.5 is not; an empty value does not rule the
    // position out. A rejected position reads as 0.
    const std::pair<std::string, double> cases[] = {{"", 48.5}, {"6.0", 48.5}, {"6.5", 0}};
    for (const auto& [dilution, latitude] : cases) {
        WritePhoneFile(u"\\photo.jpg", PlainPhoto(0, 16, 16));
        WriteTags(HostPath(u"\\photo.jpg"), {"-GPSLatitude=48.5", "-GPSLatitudeRef=N", "-GPSLongitude=11",
                                             "-GPSLongitudeRef=E", "-GPSDOP=" + dilution});
        EXPECT_DOUBLE_EQ(TrustedPhotoPosition(u"\\photo.jpg").latitude, latitude) << dilution;
    }
}

}  // namespace
