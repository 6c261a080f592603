#include <algorithm>
#include <atomic>
#include <numeric>

#include <gtest/gtest.h>

#include "platform/base/Threads.h"
#include "platform/windows/SharedMemory.h"

using namespace wire;

namespace {

struct SharedPictures : testing::Test {
    std::shared_ptr<SharedPicture> picture = Map<SharedPicture>(CreateSharedMemory(sizeof(SharedPicture)));
    std::unique_ptr<Frame> copy;
    DWORD version = 0;
};

// Rows are laid from any column, so a write begins and ends anywhere within a word.
TEST_F(SharedPictures, KeepWhatAWriteLeavesBesideTheRunsThatItPuts) {
    const struct { std::size_t at, count; } runs[] = {{0, 1}, {1, 2}, {5, 3}, {9, 8}, {19, 1}, {23, 240}, {76795, 5}};
    Frame expected{};
    for (const auto& [at, count] : runs) {
        std::vector<WORD> pixels(count);
        std::iota(pixels.begin(), pixels.end(), WORD(at + 1));
        picture->Write([&](SharedPicture::Pixels& into) { into.Put(at, pixels); });
        std::ranges::copy(pixels, expected.begin() + std::ptrdiff_t(at));

        ASSERT_TRUE(picture->Read(copy, version)) << at;
        EXPECT_TRUE(std::ranges::equal(*copy, expected)) << at << " " << count;
    }
    EXPECT_FALSE(picture->Read(copy, version)) << "nothing has changed";
}

// The phone reads while the program draws, and never shows half of a picture.
TEST_F(SharedPictures, AreReadWholeWhileTheyAreWritten) {
    constexpr int kPictures = 200;
    std::atomic<bool> done = false;
    Thread writer([&] {
        Frame pixels;
        for (int number = 1; number <= kPictures; ++number) {
            pixels.fill(WORD(number));
            picture->Write([&](SharedPicture::Pixels& into) { into.Put(0, pixels); });
        }
        done = true;
    });
    const auto readWhole = [&] {
        if (picture->Read(copy, version)) {
            ASSERT_EQ(std::ranges::count(*copy, copy->front()), std::ssize(*copy)) << "version " << version;
        }
    };
    while (!done)
        readWhole();
    readWhole();
    ASSERT_TRUE(writer.Join());
    EXPECT_EQ(copy->front(), kPictures) << "the last picture is read in the end";
}

}  // namespace
