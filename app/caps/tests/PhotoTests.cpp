/*
 * Runs pictures made by ImageMagick through the record photo, thumbnail and preview decoders and
 * judges the results by the colours near their corners. The good cases cover turning, cropping,
 * scaling and the file formats. The bad ones are cut, misnamed or patched files, which go through
 * ExpectRefused so that the four entry points are held to the same rule: fail, and leave neither a
 * file nor a changed pixel.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "app/caps/PictureDecoders.h"
#include "app/caps/VestigaPhoto.h"
#include "app/caps/tests/TestPictures.h"
#include "platform/base/Files.h"
#include "platform/imaging/Picture.h"
#include "tests/support/Sandbox.h"

using namespace std::string_literals;

namespace {

/// The corners of the record photo that is made from a picture.
std::string PhotoCorners(const std::string& name) {
    // "failed" equals none of the expected corner strings, so a refusal shows up as a plain
    // mismatch.
    return MakeVestigaPhoto(PhoneName(name), u"\\photo.jpg", 400, 400) ? Corners("photo.jpg") : "failed";
}

void ExpectRefused(const std::string& name, const std::string& bytes) {
    SCOPED_TRACE(name);
    WriteHostFile(HostName(name), bytes);
    // The buffer starts with a marker value, so a decoder that writes some rows before it fails is
    // caught by the count below.
    std::vector<WORD> pixels(44 * 44, 0x1234);
    EXPECT_FALSE(MakeVestigaPhoto(PhoneName(name), u"\\out.jpg", 400, 400));
    // The wildcard also catches a partial file that was left under another extension.
    EXPECT_TRUE(FindFiles(u"\\out.*").empty());
    EXPECT_FALSE(GetVestigaPhotoThumbnail(PhoneName(name), 44, 44, pixels.data()));
    EXPECT_EQ(std::ranges::count(pixels, 0x1234), 44 * 44);
    EXPECT_FALSE(LoadImageScaled(PhoneName(name), {50, 50}));
    EXPECT_FALSE(DecodePictureToBuffer(PhoneName(name), {50, 50}, BoxFit::Cover));
}

// The picture is 120 by 200, so its coloured square has white above and below it. The file stays
// on the phone under `name`, and a later call with the same name replaces it.
std::string Sample(const std::string& name, const Arguments& options = {}) {
    MakeQuarters(name, {120, 200}, options);
    return ReadHostFile(HostName(name));
}

TEST(Photo, ComesOutUprightAndCentreCropped) {
    // Orientation 6 needs a clockwise quarter turn: the lower left blue moves to the upper left
    // and red to the upper right, which turns RGBY into BRYG. Orientation 2 is a mirror image and
    // is expected to stay as stored.
    const struct {
        int orientation;
        const char* corners;
    } cases[] = {{1, "RGBY"}, {3, "YBGR"}, {6, "BRYG"}, {8, "GYRB"}, {2, "RGBY"}};
    for (const SIZE size : {SIZE{1600, 1200}, SIZE{483, 641}}) {
        MakeQuarters("in.jpg", size);
        for (const auto& [orientation, corners] : cases) {
            WriteTags(HostName("in.jpg"), {"-Orientation=" + std::to_string(orientation)});
            EXPECT_EQ(PhotoCorners("in.jpg"), corners) << size.cx << " wide, orientation " << orientation;
        }
    }
    // This looks at the last photo of the loops, whose source did have an orientation tag. The "-"
    // means that the photo has none, so a viewer will not turn it a second time.
    EXPECT_EQ(RunTool({"exiftool", "-T", "-ImageSize", "-JPEGQualityEstimate", "-YCbCrSubSampling", "-Orientation",
                       HostName("photo.jpg")}),
              "400x400\t90\tYCbCr4:2:0 (2 2)\t-\n");
}

TEST(Photo, IsCroppedToItsShapeAfterTheTurn) {
    // Upright, the picture is 400 by 800 with the coloured square in the middle. The 2:1 crop
    // takes 400 by 200 out of that square and shows the colours, while the 1:2 crop keeps the full
    // height and so has white corners. A crop before the turn would give other corners.
    MakeQuarters("in.jpg", {800, 400});
    WriteTags(HostName("in.jpg"), {"-Orientation=6"});
    ASSERT_TRUE(MakeVestigaPhoto(u"\\in.jpg", u"\\wide.jpg", 200, 100));
    EXPECT_EQ(Corners("wide.jpg"), "BRYG");
    ASSERT_TRUE(MakeVestigaPhoto(u"\\in.jpg", u"\\tall.jpg", 100, 200));
    EXPECT_EQ(Corners("tall.jpg"), "WWWW");
}

TEST(Photo, IsMadeFromEveryFormat) {
    const struct {
        const char* name;
        Arguments options;
        const char* corners = "RGBY";
    } cases[] = {
        {"progressive.JPEG", {"-interlace", "JPEG", "-sampling-factor", "2x2"}},
        {"inks.jpg", {"-colorspace", "CMYK"}},
        {"grey.jpg", {"-colorspace", "Gray", "-threshold", "50%"}, "KWKW"},
        {"plain.png", {}},
        {"interlaced.Png", {"-interlace", "PNG"}},
        {"clear.png", {"-transparent", "red"}, "WGBY"},
        {"plain.gif", {}},
        {"plain.bmp", {"-type", "TrueColor"}},
        {"packed.bmp", {"-type", "Palette", "-compress", "RLE"}},
        {"plain.tif", {}},
        {"packed.TIFF", {"-compress", "LZW"}},
        {"plain.wbmp", {"-colorspace", "Gray", "-threshold", "50%"}, "KWKW"},
    };
    // Reduced to black and white, red and blue become black while lime and yellow become white,
    // hence KWKW. The transparent red quarter must appear as white.
    for (const auto& [name, options, corners] : cases) {
        // The odd width tests row padding: 301 pixels of three bytes take 903 bytes, which a BMP
        // stores as 904.
        MakeQuarters(name, {301, 200}, options);
        EXPECT_EQ(PhotoCorners(name), corners) << name;
    }
}

TEST(Photo, ShowsFineStripesAsEvenGrey) {
    // Picking pixels would deviate by 0.5. A JPEG's reduced decode works block by block, which leaves a faint ripple.
    for (const auto& [name, deviation] : {std::pair("stripes.png"s, 0.03), {"stripes.jpg", 0.1}}) {
        // Going from 1100 to 400 is a ratio of 2.75, so the stripes never line up with the pixels
        // of the photo.
        Convert({"-size", "1100x1100", "pattern:vertical2", "-quality", "95", HostName(name)});
        ASSERT_TRUE(MakeVestigaPhoto(PhoneName(name), u"\\photo.jpg", 400, 400));
        // ImageMagick gives the deviation on a 16-bit scale; the division brings it to the range 0
        // to 1.
        EXPECT_LT(std::stod(RunTool({"identify", "-format", "%[standard-deviation]", HostName("photo.jpg")})) / 65535,
                  deviation)
            << name;
    }
}

TEST(Photo, UsesAPictureWholeThatIsTooSmallToCrop) {
    // A crop would cut out the 8 by 8 square and show its colours. White corners prove that the
    // margins of four pixels on either side were kept.
    MakeQuarters("tiny.png", {16, 8});
    EXPECT_EQ(PhotoCorners("tiny.png"), "WWWW");
}

TEST(Photo, IsNotStoppedByBrokenExifData) {
    const std::string jpeg = Sample("in.jpg");
    // The data is empty, points to a directory far beyond its end, or announces more entries than
    // it holds.
    for (const std::string& exif : {""s, "MM\0*\xFF\xFF\xFF\xFF"s, "II*\0\x08\0\0\0\xFF\xFF\x12\x01\x03\0"s}) {
        // A segment's length counts its own two bytes and the six of the Exif header, hence the 8.
        // Empty data gives 8, and the second string, with eight bytes, gives 16. One byte is
        // enough for the length while the data is this short.
        const std::string segment = "\xFF\xE1\0"s + char(exif.size() + 8) + "Exif\0\0"s + exif;
        // The segment goes right behind the two bytes that open a JPEG, where Exif data is
        // expected.
        WriteHostFile(HostName("broken.jpg"), jpeg.substr(0, 2) + segment + jpeg.substr(2));
        EXPECT_EQ(PhotoCorners("broken.jpg"), "RGBY");
    }
}

TEST(Photo, IsNotMadeFromADamagedOrMisnamedPicture) {
    for (const std::string name : {"a.jpg", "a.png", "a.gif", "a.bmp", "a.tif", "a.wbmp"}) {
        const std::string whole = Sample(name);
        // The last length cuts a little off the end: of 2000 bytes, 1884 remain. A decoder that
        // accepts a nearly complete picture would fail here.
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, whole.size() / 2, whole.size() * 19 / 20 - 16})
            ExpectRefused(std::to_string(length) + name, whole.substr(0, length));
        // The content is whole but of another format than the extension says. The sample is
        // written under a name of its own and then stored under the misnamed one.
        ExpectRefused("misnamed" + name, name == "a.jpg" ? Sample("b.png") : Sample("b.jpg"));
    }
    const std::string progressive = Sample("p.jpg", {"-interlace", "JPEG"});
    ExpectRefused("progressive.jpg", progressive.substr(0, progressive.size() * 3 / 4));
    const std::string jpeg = Sample("a.jpg");
    // Here the end marker is present but picture data before it is gone, so looking for the marker
    // is not enough to find the damage.
    ExpectRefused("closed early.jpg", jpeg.substr(0, jpeg.size() - 40) + "\xFF\xD9");
    // The same bytes are a good JPEG; the extension alone makes the difference.
    ExpectRefused("picture.txt", jpeg);
}

TEST(Photo, RefusesAHugeClaimInLittleMemory) {
    // Overwrites as many bytes as `size` has, `skip` bytes after the start of `after`. Nothing
    // moves, so the rest of the file stays valid.
    const auto patched = [](std::string bytes, const std::string& after, std::size_t skip, const std::string& size) {
        return bytes.replace(bytes.find(after) + skip, size.size(), size);
    };
    // In a JPEG frame header the height and width follow the marker, a two-byte length and one
    // byte of precision, hence the 5. FD E8 is 65000 and 3E 80 is 16000; GIF, BMP and the
    // little-endian TIFF store the same number as 80 3E.
    ExpectRefused("65000.jpg", patched(Sample("a.jpg"), "\xFF\xC0", 5, "\xFD\xE8\xFD\xE8"));
    ExpectRefused("16000.jpg", patched(Sample("a.jpg"), "\xFF\xC0", 5, "\x3E\x80\x3E\x80"));
    ExpectRefused("progressive.jpg",
                  patched(Sample("a.jpg", {"-interlace", "JPEG"}), "\xFF\xC2", 5, "\x3E\x80\x3E\x80"));
    ExpectRefused("huge.gif", patched(Sample("a.gif"), "GIF", 6, "\x80\x3E\x80\x3E"));
    ExpectRefused("huge.bmp", patched(Sample("a.bmp"), "BM", 18, "\x80\x3E\0\0\x80\x3E\0\0"s));
    // The patch runs on over the checksum behind the header fields. With the old checksum, the
    // file could be refused for that instead of its size.
    ExpectRefused("huge.png", patched(Sample("a.png", {"-define", "png:color-type=2"}), "IHDR", 4,
                                      "\0\0\x3E\x80\0\0\x3E\x80\x08\x02\0\0\0\xCE\x1C\x48\x89"s));
    // TIFF keeps width and height in separate directory entries, so the file is patched twice. The
    // value starts eight bytes into an entry, after its tag, type and count.
    const std::string narrow = patched(Sample("a.tif", {"-endian", "LSB"}), "\0\x01\x03\0\x01\0\0\0"s, 8, "\x80\x3E");
    ExpectRefused("huge.tif", patched(narrow, "\x01\x01\x03\0\x01\0\0\0"s, 8, "\x80\x3E"));
    ExpectRefused("huge.wbmp", "\0\0\xFF\xFF\xFF\xFF\xFF\x7F\xFD\0"s);

    // Linux reports the peak in kilobytes, and for the whole life of the process, so tests that
    // ran earlier count too. A picture of 16000 by 16000 at three bytes per pixel would need about
    // 732 MB.
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss / 1024, 300) << "MB; each of them would take over 700";
}

TEST(Photo, LeavesNoFileWhenItCannotBeWritten) {
    Sample("in.jpg");
    // Writing a file below taken.jpg makes that name a folder, so no photo can be stored there.
    // Afterwards the folder must be the sole match.
    WritePhoneFile(u"\\taken.jpg\\by a folder", "");
    EXPECT_FALSE(MakeVestigaPhoto(u"\\in.jpg", u"\\taken.jpg", 400, 400));
    EXPECT_EQ(FindFiles(u"\\taken.*").size(), 1u);
    for (const int width : {0, -1, 16384})
        EXPECT_FALSE(MakeVestigaPhoto(u"\\in.jpg", u"\\out.jpg", width, 400));
    EXPECT_TRUE(FindFiles(u"\\out.*").empty());
}

TEST(Thumbnail, FillsPaddedRowsAndOnlyThePickersIsTurned) {
    MakeQuarters("in.jpg", {640, 480});
    WriteTags(HostName("in.jpg"), {"-Orientation=6"});
    // A row of 45 pixels has 90 bytes and is padded to 92, which makes 46 words.
    std::vector<WORD> pixels(46 * 45, 0x1234);
    const BITMAP bitmap{45, 45, 92, 16, pixels.data(), true};

    ASSERT_TRUE(GetVestigaPhotoThumbnail(u"\\in.jpg", 45, 45, pixels.data()));
    EXPECT_EQ(Corners(bitmap), "RGBY");
    // One padding word in each of the 45 rows must still hold the marker.
    EXPECT_EQ(std::ranges::count(pixels, 0x1234), 45);

    // Draws over the same buffer, so BRYG also proves that the earlier pixels were replaced.
    ASSERT_TRUE(RenderFileThumbnail(u"\\in.jpg", bitmap));
    EXPECT_EQ(Corners(bitmap), "BRYG");
}

}  // namespace
