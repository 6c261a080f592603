/*
 * Checks colour conversion, JPEG encoding and EXIF writing, mostly with one small picture of four
 * coloured quarters whose corners show how it was turned, scaled or cropped. The converter itself
 * renders that picture in the wanted pixel format, the code under test works on it, and its
 * corners are then matched. They are read straight from an RGB565 buffer, or from a JPEG that was
 * saved to a scratch file and opened by host tools. The scratch file has one fixed name, so a test
 * must be done with one picture before it saves the next.
 */
#include <cstring>
#include <random>
#include <regex>

#include "camera/PictureMaker.h"
#include "camera/imaging/CVisualOnJpegEncoder.h"
#include "camera/imaging/EncodeJpegFile.h"
#include "camera/tests/CameraFixture.h"

namespace {

using Bytes = std::vector<BYTE>;
using enum FrameFormat;

constexpr SIZE kSize{44, 22};
// Three bytes per pixel, 2904 for 44x22, which is what Rgb24 takes. Formats of two bytes fill just
// the front, so a buffer's length says nothing about the frame in it.
constexpr std::size_t kRoom = 3 * PixelCount(kSize);
constexpr std::array kQuarters{RGB(200, 30, 30), RGB(30, 160, 60), RGB(40, 60, 200), RGB(230, 200, 50)};

/// Four colours, in reading order.
Bytes Quarters(FrameFormat format) {
    Bytes rgb, frame(kRoom);
    for (int y = 0; y < kSize.cy; ++y) {
        for (int x = 0; x < kSize.cx; ++x) {
            // The lower half adds 2 and the right half adds 1: pixel (30, 15) has y >= 11 and x >=
            // 22, so it gets colour 3.
            const COLORREF color = kQuarters[2 * (y >= kSize.cy / 2) + (x >= kSize.cx / 2)];
            // Rgb24 keeps blue first in memory, hence the reversed order.
            rgb.insert(rgb.end(), {GetBValue(color), GetGValue(color), GetRValue(color)});
        }
    }
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns one.
    EXPECT_TRUE(CVelmoVoColorConv().fnConvertFrame(rgb, frame, Rgb24, format, kSize, 0));
    return frame;
}

// Takes the rows as packed with no padding, so size must be that of the finished frame, after a
// turn or a scale. With the wrong width the corners would come from other pixels.
std::array<COLORREF, 4> Corners565(const Bytes& frame, SIZE size) {
    const auto at = [&](int x, int y) {
        // For the last pixel of 44x22 this is 2 * (21 * 44 + 43) = 1934; the low byte of the pixel
        // comes first.
        const std::size_t offset = 2 * (y * size.cx + x);
        return FromRgb565(WORD(frame[offset] | frame[offset + 1] << 8));
    };
    return {at(0, 0), at(size.cx - 1, 0), at(0, size.cy - 1), at(size.cx - 1, size.cy - 1)};
}

// The arguments name the quarters expected at top left, top right, bottom left and bottom right.
// The tolerance of 16 absorbs the bits that RGB565 drops and the loss of JPEG.
auto AreQuarters(int a, int b, int c, int d) {
    const auto is = [](int quarter) { return IsNearColor(kQuarters[quarter], 16); };
    return testing::ElementsAre(is(a), is(b), is(c), is(d));
}

// Each call overwrites the same file, so the returned path shows this picture only until the next
// call.
std::filesystem::path Saved(std::span<const BYTE> jpeg) {
    WriteHostFile(ScratchPath("picture.jpg"), {reinterpret_cast<const char*>(jpeg.data()), jpeg.size()});
    return ScratchPath("picture.jpg");
}

void ExpectQuarters(const std::filesystem::path& file) {
    EXPECT_THAT((std::array{PixelOf(file, 0, 0), PixelOf(file, 43, 0), PixelOf(file, 0, 21), PixelOf(file, 43, 21)}),
                AreQuarters(0, 1, 2, 3));
}

// Goes from Rgb24 to the format and from there to Rgb565, so both directions of a format are run.
TEST(ColorConverter, EveryFormatKeepsItsColours) {
    CVelmoVoColorConv converter;
    Bytes result(kRoom);
    for (const FrameFormat format : {Yuv420Packed, Yuyv2, Yuv444Packed, Rgb565, Rgb24, Yuv420Planar, Yvyu2, Yuyv,
                                     Rgb555, Yvyu, Uyvy, Yuv444Planar, Uyvy2, Vyuy, Vyuy2, Yuv422Planar}) {
        ASSERT_TRUE(converter.fnConvertFrame(Quarters(format), result, format, Rgb565, kSize, 0));
        // On failure the format is printed in hexadecimal, since the loop would otherwise not tell
        // which one broke.
        EXPECT_THAT(Corners565(result, kSize), AreQuarters(0, 1, 2, 3)) << std::hex << DWORD(format);
    }
}

TEST(ColorConverter, TurnsScalesAndCrops) {
    CVelmoVoColorConv converter;
    Bytes result(kRoom);
    for (const FrameFormat format : {Yuv420Planar, Yuv420Packed, Vyuy, Vyuy2}) {
        // The target size is that of the turned picture, 10 wide and 20 high. Clockwise, the
        // bottom left corner moves to the top left, which gives 2, 0, 3, 1.
        ASSERT_TRUE(converter.fnConvertRotateFrame(Quarters(format), result, format, Rgb565, kSize, {10, 20},
                                                   FrameRotation::Clockwise, {}));
        EXPECT_THAT(Corners565(result, {10, 20}), AreQuarters(2, 0, 3, 1));
    }
    const Bytes frame = Quarters(Rgb565);
    ASSERT_TRUE(converter.fnRotateRGB16(frame, result, kSize, FrameRotation::Anticlockwise));
    // A quarter turn swaps width and height, so the rows are now 22 pixels long and must be read
    // that way.
    EXPECT_THAT(Corners565(result, Turned(kSize)), AreQuarters(1, 3, 0, 2));
    ASSERT_TRUE(converter.fnRotateRGB16(frame, result, kSize, FrameRotation::Half));
    EXPECT_THAT(Corners565(result, kSize), AreQuarters(3, 2, 1, 0));
    ASSERT_TRUE(converter.fnScaleFrame(frame, result, kSize, {7, 5}, Rgb565));
    EXPECT_THAT(Corners565(result, {7, 5}), AreQuarters(0, 1, 2, 3));
    // The crop starts at column 34 and is 10 wide, so it ends exactly at the right edge, 44. It
    // lies wholly in the right half, hence quarters 1 and 3 on both sides.
    ASSERT_TRUE(converter.fnScaleRGB565CroppedFrame(frame, result, kSize, {10, 22}, {34, 0}));
    EXPECT_THAT(Corners565(result, {10, 22}), AreQuarters(1, 1, 3, 3));
}

TEST(ColorConverter, RefusesWhatWouldLeaveItsBuffers) {
    CVelmoVoColorConv converter;
    const Bytes frame = Quarters(Rgb565);
    // An RGB565 frame of 44x22 needs 1936 bytes. 100 are too few, whether they are the target or
    // the source.
    Bytes result(kRoom), small(100);
    EXPECT_FALSE(converter.fnScaleFrame(frame, small, kSize, kSize, Rgb565));
    EXPECT_FALSE(converter.fnScaleFrame(small, result, kSize, kSize, Rgb565));
    EXPECT_FALSE(converter.fnScaleFrame(frame, result, kSize, {0, 4}, Rgb565));
    EXPECT_FALSE(converter.fnScaleFrame(frame, result, kSize, kSize, FrameFormat(5)));
    // One column further than the crop that is accepted above: 35 + 10 = 45 passes the width of
    // 44.
    EXPECT_FALSE(converter.fnScaleRGB565CroppedFrame(frame, result, kSize, {10, 22}, {35, 0}));
    EXPECT_FALSE(converter.fnConvertFrame(frame, result, Rgb565, Rgb24, kSize, kSize.cx + 1));
    EXPECT_FALSE(converter.fnRotateRGB16(frame, result, kSize, FrameRotation(4)));
    EXPECT_FALSE(converter.fnConvertRotateFrame(frame, result, Yuyv, Rgb565, kSize, kSize, FrameRotation::None, {}));
}

TEST(JpegEncoder, AnswersEachMisuseWithItsCode) {
    CVisualOnJpegEncoder encoder;
    std::size_t required = 0;
    const auto setUp = [&](const DSVISUALONPARAMETER& parameters) {
        return int(encoder.SetupEncodeParameters(parameters, required));
    };
    Bytes frame(460800), output(100);
    std::span<BYTE> target = output;
    // The same parameters would do after fnEncodeBegin; before it, setup answers -1.
    EXPECT_EQ(setUp({.picture = kSize}), -1);
    ASSERT_EQ(int(encoder.fnEncodeBegin()), 0);
    // From here to -17 each call spoils one thing in otherwise plain parameters, so each code
    // belongs to one field. A zero side and a negative one have different codes.
    EXPECT_EQ(setUp({.size = 40, .picture = kSize}), -15);
    EXPECT_EQ(setUp({.picture = {0, 4}}), -13);
    EXPECT_EQ(setUp({.picture = kSize, .sourceType = 3}), -11);
    EXPECT_EQ(setUp({.picture = kSize, .quality = 3}), -14);
    EXPECT_EQ(setUp({.picture = {-4, 4}}), -17);
    // The setups so far have all failed, and a failed one doesn't count: the source is refused
    // with -8 until the next line succeeds.
    EXPECT_EQ(int(encoder.fnSetSourceBuf(frame)), -8);
    // Source type 9 takes one and a half bytes per pixel: 640 * 480 * 3 / 2 = 460800, the length
    // of frame.
    EXPECT_EQ(setUp({.picture = {640, 480}, .sourceType = 9}), 0);
    // An empty source is also too short, yet it gets its own code, so emptiness is tested before
    // length.
    EXPECT_EQ(int(encoder.fnSetSourceBuf({})), -4);
    EXPECT_EQ(int(encoder.fnSetSourceBuf(std::span(frame).first(460799))), -3);
    EXPECT_EQ(int(encoder.fnEncodeFrame(frame, target)), -10);
}

TEST(JpegEncoder, EncodesEverySourceTypeWithAThumbnail) {
    for (const auto& [type, format] :
         {std::pair{kSourceYuv422Planar, Yuv422Planar}, {kSourceYuv444Planar, Yuv444Planar}, {kSourceRgb565, Rgb565}}) {
        CVisualOnJpegEncoder encoder;
        std::size_t required = 0;
        // The order matters: begin, then setup, which works out the room that the output needs,
        // and only then the allocation and the encoding.
        encoder.fnEncodeBegin();
        encoder.SetupEncodeParameters(
            {.picture = kSize, .sourceType = type, .quality = kQuality65, .thumbnail = TRUE, .thumbnailSize = {8, 4}},
            required);
        Bytes output(required);
        std::span<BYTE> jpeg = output;
        ASSERT_EQ(encoder.fnEncodeFrame(Quarters(format), jpeg), EncodeResult::Ok);
        ExpectQuarters(Saved(jpeg));
        // The number is an estimate from the quantisation tables in the file, so it shows that the
        // chosen quality reached them.
        EXPECT_EQ(Convert({Saved(jpeg), "-format", "%Q", "info:"}), "65");
        // exiftool prints this placeholder for a binary tag, so finding it proves that an
        // uncompressed thumbnail is there.
        EXPECT_THAT(ReadTags(Saved(jpeg), {"-ThumbnailTIFF"}), testing::HasSubstr("Binary data"));
    }
}

class JpegFile : public testing::Test {
protected:
    // The result is a view into m_output, cut to the bytes that were written, and the next call
    // invalidates it. On failure it is empty and m_result holds the code. The chunk is the size of
    // the scratch buffer that the encoder is given.
    std::span<BYTE> Encode(FrameFormat format, std::size_t chunk, std::size_t capacity = 1 << 16) {
        Bytes scratch(chunk);
        m_output = Bytes(capacity);
        std::span<BYTE> jpeg = m_output;
        m_result = EncodeJpegFile({.picture = Quarters(format),
                                   .size = kSize,
                                   .format = format,
                                   .quality = kQuality90,
                                   .scratch = scratch,
                                   .smallSize = {120, 160}},
                                  jpeg);
        return jpeg;
    }

    static void Set(LPCWSTR name, const RegistryValue& value) {
        RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Velmo\\CAMERA\\Captparam\\ExifInfo", name, value);
    }

    /// Every EXIF tag in the file's order, and any warning. Times are masked.
    std::string Tags() {
        // With -a exiftool also lists repeated tags, so a tag written twice would change the
        // result.
        const std::string all = ReadTags(Saved(Encode(Yuyv, 4096)), {"-a", "-EXIF:all", "-Warning"});
        // The comment's eight zeros are digits, which name no encoding that exiftool knows.
        const std::string known = std::regex_replace(all, std::regex("Invalid EXIF text encoding.*\n"), "");
        // Times look like 2000:01:31 12:00:00 and differ from run to run, so they are replaced by
        // a fixed word.
        return std::regex_replace(known, std::regex(R"(\d{4}:\d\d:\d\d \d\d:\d\d:\d\d)"), "now");
    }

    Bytes m_output;
    JpegFileResult m_result{};
};

TEST_F(JpegFile, IsTheSameWhateverTheChunkSize) {
    for (const FrameFormat format : {Rgb24, Yuv420Planar, Yuyv}) {
        const auto stream = [&](std::size_t chunk) {
            const auto jpeg = Encode(format, chunk);
            EXPECT_THAT(Bytes(jpeg.begin(), jpeg.begin() + 4), testing::ElementsAre(0xFF, 0xD8, 0xFF, 0xE1));
            // Drops the EXIF segment, whose times may differ between two encodings. Its length is
            // big-endian and counts its own two bytes but not the marker: a length of 0x0200 puts
            // the rest at 4 + 512 = 516. The copy is needed because the next Encode replaces
            // m_output.
            return Bytes(jpeg.begin() + 4 + (jpeg[4] << 8 | jpeg[5]), jpeg.end());
        };
        EXPECT_EQ(stream(1), stream(38400));
        // A chunk of 7 is no multiple of two or three bytes, so pixels get split between chunks.
        ExpectQuarters(Saved(Encode(format, 7)));
    }
    EXPECT_TRUE(Encode(Rgb565, 100).empty());
    EXPECT_EQ(int(m_result), 87);
}

TEST_F(JpegFile, FailsRatherThanPassItsBuffer) {
    // The first run measures the file. A buffer of exactly that length must do, and one byte less
    // must fail.
    const std::size_t length = Encode(Yuyv, 100).size();
    EXPECT_EQ(Encode(Yuyv, 100, length).size(), length);
    for (const std::size_t capacity : {length - 1, std::size_t{200}, std::size_t{2}}) {
        EXPECT_TRUE(Encode(Yuyv, 100, capacity).empty());
        EXPECT_EQ(int(m_result), 12);
    }
}

TEST_F(JpegFile, HasTheDefaultTagsInTheirOrder) {
    EXPECT_EQ(Tags(),
              "IMAGE_001.JPG\nVelmo\nVelmo Linux Phone\n1\n72\n72\n2\nnow\n"
              "now\n0220\n32\n44\n22\n65535\nnow\n00000000IMAGE_001\n");
}

TEST_F(JpegFile, TakesItsTagsFromTheRegistry) {
    Set(u"Make", u"ABC");
    Set(u"Model", u"Kämera");
    // With 2 the tag is left out altogether: the 65535 of the default list has no counterpart
    // below.
    Set(u"ColorSpace", DWORD{2});
    // The tag is a power of two: 3 means 2 to the power -3, shown as 0.125 seconds.
    Set(u"ShutterSpeedValue", DWORD{3});
    Set(u"YCbCrPositioning", DWORD{1});
    Set(u"FileSource", DWORD{3});
    Set(u"SceneType", DWORD{1});
    // This tag has room for four characters, so the rest of the text is cut off.
    Set(u"FlashpixVersion", u"0100 and more");
    Set(u"ComponentsConfiguration", u"1230");
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"SOFTWARE\\OEM\\QURX", u"CAMERA", u"1.11");
    // The owner is stored as a binary block, a text field of 320 characters with the name at its
    // start.
    const std::string owner = Record().Text(u"Ada", 320).bytes;
    RegistrySetValue(HKEY_CURRENT_USER, u"ControlPanel\\Owner", u"Owner", Bytes(owner.begin(), owner.end()));
    EXPECT_EQ(Tags(),
              "IMAGE_001.JPG\nABC\nKämera\n1\n72\n72\n2\n1.11\nnow\nAda\n1\n"
              "now\n0220\n32\n44\n22\nnow\n0.125\n00000000IMAGE_001\n3\n1\n0100\n1 2 3 0\n");
}

/// Follows a directory, and the one that it points to. Answers where the last of their bytes lies.
std::size_t WalkDirectory(std::span<const BYTE> tiff, std::size_t start) {
    // Copies into the low bytes of a zeroed DWORD, which is right because both the data and the
    // host are little-endian.
    const auto number = [&](std::size_t offset, std::size_t width) {
        DWORD value = 0;
        if (offset + width > tiff.size())
            throw std::out_of_range("The directory leaves its segment.");
        std::memcpy(&value, tiff.data() + offset, width);
        return value;
    };
    // For three entries at offset 8 the link lies at 8 + 2 + 36 = 46, and the directory ends at
    // 50.
    const std::size_t next = start + 2 + 12 * number(start, 2);
    EXPECT_EQ(number(next, 4), 0u);
    std::size_t end = next + 4;
    for (std::size_t entry = start + 2; entry < next; entry += 12) {
        const DWORD type = number(entry + 2, 2);
        EXPECT_THAT(type, testing::AnyOf(2u, 3u, 4u, 5u, 7u));
        // A rational (type 5) takes eight bytes. For the other types the count stands in for the
        // length, which is exact for types 2 and 7, while a single number of type 3 or 4 gives 1.
        // Up to four bytes lie within the entry itself; longer values lie at the offset it holds.
        const std::size_t length = number(entry + 4, 4) * (type == 5 ? 8 : 1);
        if (number(entry, 2) == 0x8769)
            end = std::max(end, WalkDirectory(tiff, number(entry + 8, 4)));
        else if (length > 4)
            end = std::max(end, number(entry + 8, 4) + length);
    }
    return end;
}

TEST(ExifWriter, LeavesOutWhatDoesNotFitAndCountsWhatItWrote) {
    for (std::size_t capacity = 0; capacity < 450; ++capacity) {
        Bytes segment(capacity);
        const std::size_t length = BuildExifInfo(segment, kSize, Flash::Fired, 1);
        // 24 is the smallest segment: 10 bytes up to the TIFF part, its header of 8, an entry
        // count of 2 and a link of 4.
        ASSERT_EQ(length == 0, capacity < 24);
        if (length == 0)
            continue;
        ASSERT_TRUE(length <= capacity && length % 2 == 0) << capacity;
        EXPECT_EQ(std::size_t(segment[2] << 8 | segment[3]), length - 2);
        // Skips the marker (2), the length (2) and the EXIF signature (6). The first directory
        // follows the 8-byte TIFF header.
        const auto tiff = std::span(segment).subspan(10, length - 10);
        // At most three bytes may be left over at the end. The subtraction is unsigned, so a value
        // that reached past the segment would wrap to a huge number and fail as well.
        EXPECT_LE(tiff.size() - WalkDirectory(tiff, 8), 3u) << capacity;
    }
}

TEST(PictureMaker, HasRoomForPureNoiseAtTheBestQuality) {
    Bytes frame(Yuv420Length(kSensorSize));
    // Bytes of 0 or 255 at random hardly compress, which makes the file about as long as it can
    // get. The generator has its default seed, so the frame is the same in each run.
    std::ranges::generate(frame, [random = std::mt19937()]() mutable { return random() % 2 * 255; });
    // A JPEG that was cut short still opens, with a warning; -regard-warnings makes that count.
    EXPECT_EQ(Convert({Saved(PictureMaker().EncodeImage(frame, kQuality90)), "-regard-warnings", "-format", "%wx%h",
                       "info:"}),
              "400x400");
}

}  // namespace
