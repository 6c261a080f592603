/*
 * Checks the decoders' output sizes, the order in which forms of a JPEG are tried, and the scaling
 * of bitmaps. The test pictures have a different colour in each quarter, so the letters of their
 * corners reveal both the turn and the source. Substitute previews are of one plain colour, which
 * shows at once which form was used.
 */
#include <gtest/gtest.h>

#include "app/caps/PictureDecoders.h"
#include "app/caps/tests/TestPictures.h"
#include "platform/imaging/Picture.h"
#include "tests/support/Sandbox.h"

using namespace std::string_literals;

namespace {

std::string DecodedCorners(int degrees = 0, const PreviewSource& source = {}) {
    auto picture = DecodePictureToBuffer(u"\\in.jpg", {60, 60}, BoxFit::Cover, degrees, source);
    return picture ? Corners(Rgb565Bitmap(picture->size, picture->pixels.data())) : "failed";
}

std::string PlainJpeg(const std::string& color) {
    return Convert({"-size", "80x80", "xc:" + color, "jpg:-"});
}

std::string BigEndian(std::size_t number) {
    return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
}

/// The JPEG with an index of one further picture, and that picture behind it.
std::string WithPreview(const std::string& jpeg, const std::string& preview) {
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end. The 14
    // literal bytes and three numbers of four bytes make 26, the offset given as the second
    // number, so the entry follows directly.
    const std::string directory = "MM\0*\0\0\0\x08\0\x01\xB0\x02\0\x07"s + BigEndian(16) + BigEndian(26) + BigEndian(0);
    // Counted from the start of the index: 26 + 16 bytes of index, then the JPEG without its first
    // two bytes. A JPEG of 1000 bytes puts the preview at 1040.
    const std::size_t offset = directory.size() + 16 + jpeg.size() - 2;
    const std::string index =
        directory + BigEndian(0x010001) + BigEndian(preview.size()) + BigEndian(offset) + BigEndian(0);
    // The start marker is written anew, so the original's two bytes are dropped. The segment
    // length counts its own two bytes, the four of the name and the index: 42 + 6 = 48.
    return "\xFF\xD8\xFF\xE2\0"s + char(index.size() + 6) + "MPF\0"s + index + jpeg.substr(2) + preview;
}

TEST(DecodePictureToBuffer, ScalesToTheBox) {
    const struct {
        SIZE picture;
        BoxFit fit;
        int degrees;
        SIZE size;
        std::size_t pitch;
    } cases[] = {
        {{640, 480}, BoxFit::Cover, 0, {133, 100}, 268},  {{640, 480}, BoxFit::Inside, 0, {100, 75}, 200},
        {{640, 480}, BoxFit::Cover, 90, {100, 133}, 200}, {{640, 480}, BoxFit::Cover, 45, {133, 100}, 268},
        {{30, 20}, BoxFit::Cover, 0, {150, 100}, 300},    {{30, 20}, BoxFit::Inside, 270, {67, 100}, 136},
        {{200, 50}, BoxFit::Cover, 0, {400, 100}, 800},
    };
    // The pitch is two bytes a pixel, padded to four: 67 pixels take 134 bytes and become 136. The
    // case of 45 degrees expects the same size as no turn.
    for (const auto& [picture, fit, degrees, size, pitch] : cases) {
        for (const std::string name : {"in.jpg", "in.png"}) {
            SCOPED_TRACE(name + " to " + std::to_string(size.cx) + " x " + std::to_string(size.cy));
            MakeQuarters(name, picture);
            const auto decoded = DecodePictureToBuffer(PhoneName(name), {100, 100}, fit, degrees);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->size, size);
            EXPECT_EQ(decoded->pixels.size(), pitch * size.cy);
        }
    }
    // The file still exists from the loop, so it is the zero width that is refused.
    EXPECT_FALSE(DecodePictureToBuffer(u"\\in.jpg", {0, 100}, BoxFit::Cover));
}

TEST(DecodePictureToBuffer, TakesTheQuickestFormThatDecodes) {
    const PreviewSource green = [jpeg = PlainJpeg("lime")](auto) {
        return std::vector<BYTE>(jpeg.begin(), jpeg.end());
    };
    MakeQuarters("in.jpg", {300, 300});
    const std::string plain = ReadHostFile(HostName("in.jpg"));
    EXPECT_EQ(DecodedCorners(), "RGBY");
    // Corners are read row by row. A clockwise quarter turn brings the lower left colour to the
    // upper left, so RG over BY becomes BR over YG.
    EXPECT_EQ(DecodedCorners(90), "BRYG");
    EXPECT_EQ(DecodedCorners(0, green), "GGGG");

    WriteHostFile(HostName("in.jpg"), WithPreview(plain, PlainJpeg("blue")));
    // The embedded preview must win over the supplied green one.
    EXPECT_EQ(DecodedCorners(0, green), "BBBB");

    const std::string red = PlainJpeg("red");
    // The second thumbnail lacks its last 20 bytes, so it must fail to decode and give way to the
    // picture itself.
    for (const auto& [thumbnail, corners] : {std::pair(red, "RRRR"), {red.substr(0, red.size() - 20), "RGBY"}}) {
        // Starting from the plain file removes the preview and the thumbnail of the round before.
        WriteHostFile(HostName("in.jpg"), plain);
        WriteHostFile(HostName("thumbnail.jpg"), thumbnail);
        WriteTags(HostName("in.jpg"), {"-ThumbnailImage<=" + HostName("thumbnail.jpg")});
        EXPECT_EQ(DecodedCorners(), corners);
    }
}

TEST(LoadImageScaled, CoversTheBoxButLeavesASmallPictureAlone) {
    MakeQuarters("in.jpg", {200, 200});
    // For 200 x 200 the larger factor decides: 0.5 gives 100 and 0.6 gives 120. The last box
    // already holds the picture, which stays at 200.
    for (const auto& [box, side] : {std::pair(SIZE{100, 50}, 100), {{50, 120}, 120}, {{200, 300}, 200}}) {
        const UniqueBitmap bitmap = LoadImageScaled(u"\\in.jpg", box);
        ASSERT_TRUE(bitmap);
        const BITMAP pixels = *GetObject(bitmap.get());
        EXPECT_EQ((SIZE{pixels.bmWidth, pixels.bmHeight}), (SIZE{side, side}));
        EXPECT_EQ(Corners(pixels), "RGBY");
    }
}

}  // namespace
