/*
 * Tests the parts beneath the engine without a window: blending and scaling, the two kinds of
 * image file, the timing of phases and the frames that Stage composes. Record and Frames build
 * well-formed files in memory and Replaced spoils one field, so that each bad case differs from a
 * good file in a single respect. The Stage tests follow the order that the class needs: create,
 * set the backgrounds, mount the picture where a second phase follows, then compose.
 */
#include <numeric>

#include <gmock/gmock.h>
#include <zlib.h>

#include "animation/Stage.h"
#include "tests/support/Sandbox.h"

using testing::Each;
using testing::ElementsAre;

namespace {

// The four bytes as they lie in memory, low byte first on this platform.
std::string Word(DWORD value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// A 16-bit image record whose stream holds `bytes` bytes of 0xFF.
std::string Record(int width, int height, std::size_t bytes) {
    const std::vector<BYTE> content(bytes, 0xFF);
    std::string stream(compressBound(bytes), '\0');
    // compress takes the room available in `length` and leaves the bytes used there, so the slack
    // is cut off at the end. Four words precede the stream, the last of them its length, at offset
    // 12.
    uLongf length = stream.size();
    compress(reinterpret_cast<BYTE*>(stream.data()), &length, content.data(), bytes);
    return Word(width) + Word(height) + Word(16 << 16) + Word(length) + stream.substr(0, length);
}

std::string Frames(const std::vector<std::string>& records) {
    std::string sizes, block;
    for (const std::string& record : records) {
        sizes += Word(record.size());
        block += record;
    }
    // Ten bytes come first, the ninth being the number of records. With two records their sizes
    // stand at offsets 10 and 14, the block's size at 18 and the block at 22. The tests below rely
    // on these offsets.
    return std::string(8, '\0') + char(records.size()) + '\0' + sizes + Word(block.size()) + block;
}

// Overwrites four bytes in place, so all other offsets stay valid.
std::string Replaced(std::string bytes, std::size_t offset, DWORD value) {
    return bytes.replace(offset, sizeof value, Word(value));
}

}  // namespace

TEST(Pixels, BlendsEachChannelByAlpha) {
    EXPECT_EQ(Blend(0xFFFF, 0x0000, 0), 0x0000);
    // Each channel is halved and rounded down: 31, 63 and 31 become 15, 31 and 15, which pack to
    // 0x7BEF.
    EXPECT_EQ(Blend(0xFFFF, 0x0000, 128), 0x7BEF);
    EXPECT_EQ(Blend(0xFFFF, 0x0000, 255), 0xFFFF);
}

TEST(Pixels, ScalingTakesTheNearestRowAndIsClipped) {
    std::vector<WORD> source(320), target(6);
    std::iota(source.begin(), source.end(), 0);
    // 320 rows shrink to 224, so each target row moves 320 / 224, about 1.43, source rows on: 0,
    // 1.43, 2.86, 4.29, 5.71 and 7.14, rounded down. The target has just 6 rows, and the other 218
    // must not be written.
    ScaleAndCopy({source.data(), 1, 320}, {0, 0, 1, 320}, {target.data(), 1, 6}, {0, 0, 1, 224});
    EXPECT_THAT(target, ElementsAre(0, 1, 2, 4, 5, 7));
}

TEST(FrameFile, DecodesOnlyFramesThatAreWholeAndFit) {
    // Frames carry three bytes for each pixel, so 4 by 2 pixels need exactly 24. One byte less or
    // more is refused. The 8 by 1 and the -4 by -2 records have the same product of sides, so a
    // check of the byte count alone would let them through.
    const std::string good = Record(4, 2, 24);
    const struct {
        const char* what;
        std::string file;
        bool decodes;
    } cases[] = {
        {"whole", Frames({Record(1, 1, 3), good}), true},
        {"too few frames", Frames({good}), false},
        {"cut short", Frames({good, good}).substr(0, 40), false},
        {"only a header", Frames({good, good}).substr(0, 10), false},
        {"a record past the block", Replaced(Frames({good, good}), 14, 0xFFFFFFFF), false},
        {"a stream past its record", Frames({good, Replaced(good, 12, 0x7FFFFFFF)}), false},
        {"a short stream", Frames({good, Record(4, 2, 23)}), false},
        {"a long stream", Frames({good, Record(4, 2, 25)}), false},
        {"wider than the screen", Frames({good, Record(8, 1, 24)}), false},
        {"negative sides", Frames({good, Record(-4, -2, 24)}), false},
    };
    for (const auto& [what, file, decodes] : cases) {
        WritePhoneFile(u"\\test.pzl", file);
        // Index 1 is the second frame, so a file with a single good one must fail too.
        EXPECT_EQ(FrameFile(u"\\test.pzl").Decode(1, {4, 4}).has_value(), decodes) << what;
    }
}

TEST(BackgroundFile, FillsOnlyASurfaceOfItsSizeAndOnlyWhenWhole) {
    // Backgrounds hold two bytes for each pixel, hence 16 for 4 by 2. The 4 by 3 record is whole
    // but of another size, and the last one ends four bytes into its stream. All the failing ones
    // must leave the pixels at 0.
    const std::pair<std::string, WORD> cases[] = {
        {Record(4, 2, 16), 0xFFFF}, {Record(4, 3, 24), 0}, {Record(4, 2, 15), 0}, {Record(4, 2, 16).substr(0, 20), 0}};
    for (const auto& [file, expected] : cases) {
        WritePhoneFile(u"\\test.zrn", file);
        std::vector<WORD> pixels(8);
        LoadBackground(u"\\test.zrn", {pixels.data(), 4, 2});
        EXPECT_THAT(pixels, Each(expected));
    }
}

TEST(Phases, FramesRunInOrderAndNeverLeaveTheFile) {
    const auto indices = [](AnimationMode mode, int frameCount) {
        std::vector<int> seen;
        // 400 is the length of phase 1 in both modes, so the loop includes the moment at which it
        // is done.
        for (DWORD elapsed = 0; elapsed <= 400; ++elapsed) {
            const int index = ValuesAt({.mode = mode}, 1, elapsed, frameCount).level;
            if (seen.empty() || seen.back() != index)
                seen.push_back(index);
        }
        return seen;
    };
    EXPECT_THAT(indices(ANIM_MODE_MOSARO_TO_VG, 6), ElementsAre(1, 2, 3, 4, 5));
    // Frame 1 is missing because the count would reach it only when the time is up, and at that
    // moment frame 0 is taken instead.
    EXPECT_THAT(indices(ANIM_MODE_VG_TO_MOSARO, 6), ElementsAre(4, 3, 2, 0));
    for (const AnimationMode mode : {ANIM_MODE_MOSARO_TO_VG, ANIM_MODE_VG_TO_MOSARO}) {
        EXPECT_THAT(indices(mode, 0), ElementsAre(0));
        EXPECT_THAT(indices(mode, 1), ElementsAre(0));
    }
}

TEST(Stage, OnlyTheBandOfTheBackgroundFadesInBelowTheTitleBar) {
    constexpr WORD kPaper = 0xFFFF, kHalfWay = 0x7BEF;
    CDibSurface565 paper;
    Stage stage;
    ASSERT_TRUE(paper.Create({240, 268}) && stage.Create({240, 320}));
    std::fill_n(paper.Pixels().pixels, 240 * 268, kPaper);
    ASSERT_TRUE(stage.SetBackgrounds(paper.GetDC(), {240, 268}, nullptr, {}));

    const Transition transition{.mode = ANIM_MODE_CAM_TO_VG, .duration = 300, .bandTop = 222, .bandHeight = 44};
    // Samples the last column, so a band that is too narrow is noticed as well.
    const auto at = [&](int row) { return stage.shown.Pixels().Row(row)[239]; };
    for (const auto& [elapsed, band] : {std::pair{150, kHalfWay}, {300, kPaper}}) {
        stage.Compose(transition, 0, ValuesAt(transition, 0, elapsed, 0));
        // Row 222 of the background lands on screen row 248, 26 rows further down, and 44 rows end
        // at 291. The rows just outside must stay black. At 150 of 300 white is half blended with
        // black, 0x7BEF.
        EXPECT_THAT((std::vector{at(247), at(248), at(291), at(292)}), ElementsAre(0, band, band, 0)) << elapsed;
    }
}

TEST(Stage, ThePictureShrinksOnItsBackgroundOverTheNextScreen) {
    constexpr WORD kPicture = 0xF800, kPaper = 0xFFFF, kNextScreen = 0x001F;
    CDibSurface565 paper;
    Stage stage;
    ASSERT_TRUE(paper.Create({240, 268}) && stage.Create({240, 320}));
    std::fill_n(paper.Pixels().pixels, 240 * 268, kPaper);
    // MountPicture takes the picture from `shown`, so it has to be filled before that call.
    std::fill_n(stage.shown.Pixels().pixels, 240 * 320, kPicture);
    std::vector<WORD> screen(240 * 320, kNextScreen);
    stage.screen = {screen.data(), 240, 320};

    const Transition transition{.mode = ANIM_MODE_CAM_TO_VG, .secondDuration = 300, .targetScale = 0.7f, .steps = 7};
    ASSERT_TRUE(stage.SetBackgrounds(paper.GetDC(), {240, 268}, paper.GetDC(), RECT::At(20, 41, 200, 200)));
    stage.MountPicture(transition);
    stage.Compose(transition, 1, ValuesAt(transition, 1, 150, 0));

    // Half way the scale is 0.85: the paper starts at column 18, and the picture 17 columns further in.
    const WORD* row = stage.shown.Pixels().Row(120);
    // 240 columns at 0.85 leave 18 on either side, and the picture's offset of 20 shrinks to 17,
    // so it starts at column 35. Columns 16, 19, 33 and 37 lie close to these two edges.
    EXPECT_THAT((std::vector{row[16], row[19], row[33], row[37]}), ElementsAre(kNextScreen, kPaper, kPaper, kPicture));
}

TEST(Stage, EveryModeEndsOnTheNextScreenWhateverTheSizesAndDurations) {
    for (const SIZE size : {SIZE{240, 320}, SIZE{320, 240}, SIZE{33, 20}}) {
        for (const WORD duration : {0, 100}) {
            for (const auto mode : {ANIM_MODE_FADE, ANIM_MODE_ZOOM, ANIM_MODE_CAM_TO_VG, ANIM_MODE_ROTATE}) {
                // Extreme on purpose: a negative scale, a band and a step count of INT32_MAX and a
                // picture reaching beyond its background must all be clipped, even on a screen
                // smaller than the background.
                const Transition transition{.mode = mode,
                                            .duration = duration,
                                            .secondDuration = duration,
                                            .targetScale = -2,
                                            .steps = INT32_MAX,
                                            .bandTop = -5,
                                            .bandHeight = INT32_MAX};
                std::vector<WORD> screen(size.cx * size.cy, 0x1234);
                Stage stage;
                ASSERT_TRUE(stage.Create(size) &&
                            stage.SetBackgrounds(nullptr, {240, 268}, nullptr, {-9, -9, 999, 999}));
                stage.screen = {screen.data(), size.cx, size.cy};
                stage.MountPicture(transition);
                for (const int phase : {0, 1}) {
                    // Goes up to 250 because the second phase of a fade always takes that long,
                    // whatever the transition's own duration.
                    for (DWORD elapsed = 0; elapsed <= 250; elapsed += 25)
                        stage.Compose(transition, phase, ValuesAt(transition, phase, elapsed, 0));
                }
                EXPECT_TRUE(AreasEqual(stage.shown, stage.screen, stage.screen.Bounds())) << mode << ' ' << size.cx;
            }
        }
    }
}
