/*
 * Reads GPS positions and dilution values back from a JPEG whose tags exiftool has written, and
 * from copies in which the bytes of a fraction were exchanged afterwards. Each test makes its own
 * in.jpg and then changes that file in place, so the tags of earlier steps are still there in
 * later ones.
 */
#include <gtest/gtest.h>

#include "app/caps/ExifGps.h"
#include "app/caps/tests/TestPictures.h"
#include "tests/support/Sandbox.h"

using namespace std::string_literals;

namespace {

constexpr std::u16string_view kPhoto = u"\\in.jpg";

// Gives the bytes as they lie in memory. They match the file on a little-endian machine because
// the test has exiftool write "II" data.
std::string Fractions(std::initializer_list<DWORD> numbers) {
    return {reinterpret_cast<const char*>(numbers.begin()), numbers.size() * sizeof(DWORD)};
}

/// Writes fractions that exiftool would not.
void WriteWithReplaced(std::string jpeg, const std::string& from, const std::string& to) {
    // Both strings must be equally long, or the offsets inside the Exif data would no longer fit.
    // The copy is changed, so the caller can start from the same bytes again.
    WritePhoneFile(kPhoto, jpeg.replace(jpeg.find(from), from.size(), to));
}

TEST(ExifGps, ReadsWhatExiftoolWrote) {
    MakeQuarters("in.jpg", {16, 16});
    EXPECT_FALSE(ReadExifGpsPosition(kPhoto));
    EXPECT_FALSE(ReadExifGpsDop(kPhoto));

    WriteTags(HostName("in.jpg"), {"-GPSLatitude=33.856789", "-GPSLatitudeRef=S", "-GPSLongitude=151.215123"});
    EXPECT_FALSE(ReadExifGpsPosition(kPhoto)) << "east or west is missing";
    EXPECT_FALSE(ReadExifGpsDop(kPhoto));

    // The degrees are still in the file from the step before. South and west come out negative:
    // 33.856789 S is read as -33.856789.
    for (const auto& [reference, sign] : {std::pair("E"s, 1), {"W", -1}}) {
        WriteTags(HostName("in.jpg"), {"-GPSLongitudeRef=" + reference, "-GPSDOP=6.5"});
        const auto position = ReadExifGpsPosition(kPhoto);
        ASSERT_TRUE(position);
        EXPECT_NEAR(position->latitude, -33.856789, 1e-7);
        EXPECT_NEAR(position->longitude, sign * 151.215123, 1e-7);
    }
    EXPECT_EQ(ReadExifGpsDop(kPhoto), 6.5f);
}

TEST(ExifGps, KeepsFractionsAndRefusesWhatIsNoPlace) {
    MakeQuarters("in.jpg", {16, 16});
    WriteTags(HostName("in.jpg"), {"-ExifByteOrder=II", "-GPSLatitude=48.5", "-GPSLatitudeRef=N", "-GPSLongitude=11",
                                   "-GPSLongitudeRef=E", "-GPSDOP=6.5"});
    const std::string jpeg = ReadPhoneFile(kPhoto);
    // 48125/1000 degrees and 48 degrees 7.5 minutes are both 48.125, as 7.5 / 60 = 0.125. Exactly
    // 90 degrees is a latitude, one second more is not, and a zero denominator is refused even
    // under zero seconds.
    const struct {
        std::string angle;
        std::optional<double> latitude;
    } cases[] = {
        {Fractions({48125, 1000, 0, 1, 0, 1}), 48.125}, {Fractions({48, 1, 75, 10, 0, 1}), 48.125},
        {Fractions({90, 1, 0, 1, 0, 1}), 90},           {Fractions({90, 1, 0, 1, 1, 1}), std::nullopt},
        {Fractions({48, 0, 0, 1, 0, 1}), std::nullopt}, {Fractions({48, 1, 30, 1, 0, 0}), std::nullopt},
    };
    for (const auto& [angle, latitude] : cases) {
        WriteWithReplaced(jpeg, Fractions({48, 1, 30, 1, 0, 1}), angle);
        const auto position = ReadExifGpsPosition(kPhoto);
        EXPECT_EQ(position ? std::optional(position->latitude) : std::nullopt, latitude);
    }

    // 6.5 is stored as 13/2.
    WriteWithReplaced(jpeg, Fractions({13, 2}), Fractions({13, 0}));
    EXPECT_FALSE(ReadExifGpsDop(kPhoto));
}

}  // namespace
