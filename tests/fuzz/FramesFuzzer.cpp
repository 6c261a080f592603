// Plays the input as a frame file and as a background.

#include <cstring>

#include <zlib.h>

#include "animation/Stage.h"
#include "platform/windows/Display.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Sandbox.h"

namespace {

// Each run writes bytes to one phone file and reads them back through FrameFile, decoding frame 0
// and composing every frame that the file counts. The Stage is created once and shared by all
// runs, so what one input leaves in it meets the next. A four-byte input takes another path and
// picks the size of a well-formed frame instead. Other inputs are also loaded as a background,
// which relies on Play having written the file first.
constexpr std::u16string_view kFile = u"\\input";
constexpr SIZE kScreenSize{kScreenWidth, kScreenHeight};

/// A header and an intact stream.
std::string PackedImage(SIZE size, std::size_t bytesPerPixel) {
    // The product starts with a size_t, so it isn't computed in the narrower type of SIZE's sides.
    // An empty SIZE gives no pixels, yet zlib still makes a valid short stream of them.
    const std::vector<BYTE> pixels(bytesPerPixel * size.cx * size.cy, 0x80);
    // This is the upper bound; compress then lowers length to the bytes really written, and the
    // stream is cut to that.
    uLongf length = compressBound(pixels.size());
    std::string stream(length, '\0');
    compress(reinterpret_cast<BYTE*>(stream.data()), &length, pixels.data(), pixels.size());
    return BytesOf(size, WORD{0}, WORD{16}, DWORD(length)) + stream.substr(0, length);
}

// Lays out eight zero bytes, a WORD count, a DWORD size per record, a DWORD for the whole block,
// then the records. With three frames the first record starts at 8 + 2 + 12 + 4 = 26.
std::string FrameFileOf(std::initializer_list<SIZE> frames) {
    std::string sizes, block;
    for (const SIZE size : frames) {
        const std::string record = PackedImage(size, sizeof(WORD) + sizeof(BYTE));
        sizes += BytesOf(DWORD(record.size()));
        block += record;
    }
    return BytesOf(std::uint64_t{0}, WORD(frames.size())) + sizes + BytesOf(DWORD(block.size())) + block;
}

void Play(Stage& stage, std::string_view frameFile) {
    WritePhoneFile(kFile, frameFile);
    stage.frames = FrameFile(kFile);
    // Frame 0 is decoded next without a further check, so a file without frames has to stop here.
    if (stage.frames.Count() == 0)
        return;
    stage.DecodeFrame(0, stage.b);
    stage.PrepareLastFrame();
    for (int index = 0; index < stage.frames.Count(); ++index)
        stage.Compose({.mode = ANIM_MODE_MOSARO_TO_VG}, 1, {.level = index});
}

}  // namespace

std::vector<std::string> Seeds() {
    return {PackedImage(kScreenSize, sizeof(WORD)), FrameFileOf({kScreenSize}), FrameFileOf({{1, 1}, {3, 61}, {}}),
            BytesOf(WORD{100}, WORD{100})};
}

void Fuzz(std::string_view input) {
    static Stage stage;
    // Create has to come first, because the second background is taken from the DC of stage.b.
    static const bool isSet = stage.Create(kScreenSize) && stage.SetSecondBackground(stage.b.GetDC(), kScreenSize);
    Require(isSet, "there is a stage");

    // Chance never finds a stream that fits a changed size, so an input too short for a file sizes an intact frame.
    if (WORD sides[2]; input.size() == sizeof sides) {
        // Keeps both sides within 0 to 399, so the seed of 100 and 100 makes a 100 by 100 frame.
        constexpr int kTooLong = 400;
        std::memcpy(sides, input.data(), sizeof sides);
        return Play(stage, FrameFileOf({{sides[0] % kTooLong, sides[1] % kTooLong}}));
    }
    Play(stage, input);
    LoadBackground(kFile, stage.b);
}
