#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Threads.h"
#include "platform/windows/SharedMemory.h"

using namespace wire;

namespace {

std::shared_ptr<SharedPicture> NewPicture() {
    return Map<SharedPicture>(CreateSharedMemory(sizeof(SharedPicture)));
}

void Fill(SharedPicture& picture, WORD colour) {
    const auto pixels = std::make_unique<Frame>();
    pixels->fill(colour);
    picture.Write([&](SharedPicture::Pixels& into) { into.Put(0, *pixels); });
}

/// As the phone does, keeps the picture taken last.
bool Take(SharedPicture& picture, const Frame*& shown) {
    const Frame* taken = picture.Take();
    shown = taken ? taken : shown;
    return taken;
}

/// Each pixel as the one after it, which is quick also in tests built without optimisation.
bool IsAll(const Frame& frame, WORD colour) {
    return frame.front() == colour && std::memcmp(frame.data(), frame.data() + 1, sizeof frame - sizeof colour) == 0;
}

/// The record's bookkeeping as the phone and every program lay it out, ahead of the writers' claim and the copies.
struct Bookkeeping {
    std::uint64_t roles;
    std::array<std::uint64_t, SharedPicture::kCopies> held;
    std::array<RECT, 8> changes;
};

/// The roles word: each role's copy in two bits, as it differs from the first roles, then whether the waiting copy is
/// new, and from the eighth bit on the count of pictures.
constexpr std::uint64_t RolesWord(unsigned drawn, unsigned waiting, unsigned read, std::uint64_t published) {
    constexpr unsigned kNewBit = 6, kCountShift = 8;
    return (drawn ^ 0) | (waiting ^ 1) << 2 | (read ^ 2) << 4 | std::uint64_t{1} << kNewBit | published << kCountShift;
}

// Rows are laid from any column, so a write begins and ends anywhere within a row. The copy that a write draws into
// may have missed any number of pictures, as many as the phone lets pass while it holds the one that it read.
TEST(SharedPictures, ShowTheNewestPictureWithWhatEachWriteLeftBesideItsRuns) {
    const struct {
        std::size_t at, count;
    } runs[] = {{0, 1},     {1, 2},       {5, 3},   {9, 8},    {19, 1},     {23, 240},  {239, 2},    {720, 480},
                {76795, 5}, {1000, 4800}, {0, 240}, {960, 20}, {1200, 300}, {0, 76800}, {76560, 240}};
    for (const int readEvery : {1, 2, 3, 20}) {
        const auto picture = NewPicture();
        const Frame* copy = nullptr;
        Frame expected{};
        int written = 0;
        for (int round = 0; round < 3; ++round) {
            for (const auto& [at, count] : runs) {
                std::vector<WORD> pixels(count);
                std::iota(pixels.begin(), pixels.end(), WORD(++written * 1000 + at));
                picture->Write([&](SharedPicture::Pixels& into) { into.Put(at, pixels); });
                std::ranges::copy(pixels, expected.begin() + std::ptrdiff_t(at));
                if (written % readEvery != 0)
                    continue;
                ASSERT_TRUE(Take(*picture, copy)) << written;
                EXPECT_TRUE(std::ranges::equal(*copy, expected)) << "read every " << readEvery << ", write " << written;
            }
        }
        EXPECT_EQ(Take(*picture, copy), written % readEvery != 0);
        EXPECT_TRUE(std::ranges::equal(*copy, expected)) << "read every " << readEvery << " at the end";
        EXPECT_FALSE(Take(*picture, copy)) << "nothing has changed";
    }
}

// The phone may hold one picture while a program draws many, and it stays as it was. The copy that the phone hands
// back has missed them all, and they changed pixels far apart.
TEST(SharedPictures, BringACopyHeldAcrossManyPicturesUpToTheNewest) {
    for (const int held : {1, 7, 8, 9, 30}) {
        const auto picture = NewPicture();
        const Frame* copy = nullptr;
        Frame expected{};
        const auto put = [&](std::size_t at, WORD pixel) {
            picture->Write([&](SharedPicture::Pixels& into) { into.Put(at, {&pixel, 1}); });
            expected[at] = pixel;
        };
        put(0, 1);
        ASSERT_TRUE(Take(*picture, copy));
        const Frame first = expected;
        put(1000, 2);
        for (int number = 0; number < held; ++number)
            put(76000, WORD(3 + number));
        EXPECT_TRUE(std::ranges::equal(*copy, first)) << "held across " << held;
        ASSERT_TRUE(Take(*picture, copy));
        // The second write after this draws into the copy that the phone handed back.
        put(2000, 100);
        put(3000, 101);
        ASSERT_TRUE(Take(*picture, copy));
        EXPECT_TRUE(std::ranges::equal(*copy, expected)) << "held across " << held;
    }
}

/// Where a write lays its pixels, one run after the other.
struct Run {
    std::size_t at, count;
};
using Runs = std::vector<Run>;

Runs Rows(const RECT& area) {
    Runs runs;
    for (LONG y = area.top; y < area.bottom; ++y)
        runs.push_back({std::size_t(y * kScreenWidth + area.left), std::size_t(area.Width())});
    return runs;
}

Runs operator+(Runs before, const Runs& after) {
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

Runs Reversed(Runs runs) {
    std::ranges::reverse(runs);
    return runs;
}

RECT WholeRows(LONG top, LONG bottom) {
    return {0, top, kScreenWidth, bottom};
}

// The copy that comes back to the writer has missed pictures that changed two far corners and the middle, and one more
// after them. A write then lays rows whole or in part, in order or not, over those areas and beside them, and the copy
// ends as the newest picture with what the write laid. The next copy has missed that write.
TEST(SharedPictures, BringOverEachAreaThatACopyMissedWhereverAWriteLaysItsRows) {
    const RECT topLeft = RECT::At(0, 0, 16, 16), bottomRight = RECT::At(224, 304, 16, 16);
    const RECT middle = RECT::At(100, 140, 40, 40);
    const struct {
        const char* name;
        Runs runs;
    } writes[] = {
        {"nothing", {}},
        {"every row in order", Rows(kScreen)},
        {"every row from the bottom up", Reversed(Rows(kScreen))},
        {"rows in order, one above them, one after them and one far below",
         Rows(WholeRows(130, 190)) + Rows(WholeRows(20, 21)) + Rows(WholeRows(190, 192)) + Rows(WholeRows(310, 312))},
        {"rows in order and then one of them in part", Rows(WholeRows(0, 160)) + Rows(RECT::At(30, 150, 100, 1))},
        {"one corner's area", Rows(topLeft)},
        {"half of the middle and a part of a corner, bottom up",
         Reversed(Rows(RECT::At(120, 150, 60, 50)) + Rows(RECT::At(230, 310, 10, 4)))},
        {"runs from within a row to within another", {{150 * kScreenWidth + 7, 3 * kScreenWidth + 100}, {5, 500}}},
        {"a row in part, then whole, then in part again",
         Rows(RECT::At(50, 145, 100, 1)) + Rows(WholeRows(145, 146)) + Rows(RECT::At(90, 145, 20, 1))},
    };
    int written = 0;
    for (const auto& [name, runs] : writes) {
        const auto picture = NewPicture();
        const Frame* copy = nullptr;
        Frame expected{};
        const auto write = [&](const Runs& laid) {
            const WORD first = WORD(++written * 7919);
            picture->Write([&](SharedPicture::Pixels& into) {
                WORD next = first;
                for (const auto& [at, count] : laid) {
                    std::vector<WORD> pixels(count);
                    std::iota(pixels.begin(), pixels.end(), next);
                    next = WORD(next + count);
                    into.Put(at, pixels);
                }
            });
            WORD next = first;
            for (const auto& [at, count] : laid)
                for (std::size_t index = 0; index < count; ++index)
                    expected[at + index] = next++;
        };
        const auto shown = [&] { return Take(*picture, copy) && std::ranges::equal(*copy, expected); };
        write(Rows(kScreen));
        ASSERT_TRUE(shown());
        // The phone holds that picture while three are drawn, and then hands its copy back.
        for (const RECT& area : {topLeft, bottomRight, middle})
            write(Rows(area));
        ASSERT_TRUE(shown());
        // The first write goes into the copy that missed the middle, the second into the one that the phone held.
        write(runs);
        EXPECT_TRUE(shown()) << name << ", missing the middle";
        write(runs);
        EXPECT_TRUE(shown()) << name << ", missing both corners, the middle and a write";
        write(Rows(RECT::At(60, 60, 1, 1)));
        EXPECT_TRUE(shown()) << name << ", missing the write";
    }
}

// The phone reads while the program draws, and never shows half of a picture nor one older than it has shown: neither
// while the program draws whole pictures, nor while it stamps the ends of a row many times during each read.
TEST(SharedPictures, AreReadWholeAndNewerEachTimeWhileTheyAreWritten) {
    constexpr std::size_t kRowEnd = kScreenWidth - 1;
    const struct {
        int pictures;
        bool whole;
    } writers[] = {{500, true}, {20'000, false}};
    for (const auto& [pictures, whole] : writers) {
        const auto picture = NewPicture();
        const Frame* copy = nullptr;
        std::atomic<bool> done = false;
        Thread writer([&] {
            for (int number = 1; number <= pictures; ++number) {
                const WORD stamp = WORD(number);
                if (whole) {
                    Fill(*picture, stamp);
                    continue;
                }
                picture->Write([&](SharedPicture::Pixels& into) {
                    into.Put(0, {&stamp, 1});
                    into.Put(kRowEnd, {&stamp, 1});
                });
            }
            done = true;
        });
        WORD shown = 0;
        const auto readWhole = [&] {
            if (!Take(*picture, copy))
                return;
            const WORD stamp = copy->front();
            ASSERT_EQ((*copy)[kRowEnd], stamp) << "picture " << stamp;
            ASSERT_TRUE(!whole || IsAll(*copy, stamp)) << "picture " << stamp;
            ASSERT_GT(stamp, shown);
            shown = stamp;
        };
        while (!done)
            readWhole();
        readWhole();
        ASSERT_TRUE(writer.Join());
        EXPECT_EQ(shown, pictures) << "the last picture is read in the end";
    }
}

// A program killed while it draws leaves the phone its last whole picture, and the copy that it left half drawn is
// drawn afresh by the next writer, although the pictures before it changed only a pixel.
TEST(SharedPictures, KeepTheLastWholePictureOfAWriterKilledWhileItDraws) {
    constexpr WORD kWhole = 1, kChanged = 2, kHalf = 3, kAfter = 4;
    constexpr std::size_t kHalfway = std::tuple_size_v<Frame> / 2;
    const auto picture = NewPicture();
    const pid_t program = fork();
    if (program == 0) {
        Fill(*picture, kWhole);
        const WORD pixel = kChanged;
        picture->Write([&](SharedPicture::Pixels& into) { into.Put(0, {&pixel, 1}); });
        const std::vector<WORD> half(kHalfway, kHalf);
        picture->Write([&](SharedPicture::Pixels& into) {
            into.Put(kHalfway, half);
            raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFSIGNALED(status));

    const Frame* copy = nullptr;
    ASSERT_TRUE(Take(*picture, copy));
    EXPECT_EQ(copy->front(), kChanged);
    EXPECT_TRUE(std::all_of(copy->begin() + 1, copy->end(), [](WORD pixel) { return pixel == kWhole; }));
    EXPECT_FALSE(Take(*picture, copy)) << "the half picture is never shown";

    const WORD pixel = kAfter;
    picture->Write([&](SharedPicture::Pixels& into) { into.Put(0, {&pixel, 1}); });
    ASSERT_TRUE(Take(*picture, copy));
    EXPECT_EQ(copy->front(), kAfter);
    EXPECT_TRUE(std::all_of(copy->begin() + 1, copy->end(), [](WORD pixel) { return pixel == kWhole; }));
}

// The word that says which copy is which leads the memory that a program shares with the phone.
TEST(SharedPictures, LeaveThePhoneItsPictureWhenAProgramScribblesOverWhichCopyIsWhich) {
    // A copy that does not exist in every role, and one copy in every role.
    const std::uint64_t words[] = {~std::uint64_t{0}, 0x71};
    for (const std::uint64_t word : words) {
        const auto picture = NewPicture();
        Fill(*picture, 7);
        const Frame* copy = nullptr;
        ASSERT_TRUE(Take(*picture, copy));
        std::memcpy(static_cast<void*>(picture.get()), &word, sizeof word);
        EXPECT_FALSE(Take(*picture, copy)) << std::hex << word;
        EXPECT_TRUE(IsAll(*copy, 7));
    }
}

// A scribbler may have set any of the bookkeeping ahead of the copies. The picture lies at the start of a larger
// mapping, and whatever the writer makes of the scribble, it writes inside the record, and the phone shows its write
// on the newest picture or on a blank one, and the picture goes on from there.
TEST(SharedPictures, KeepWritesInsideTheRecordAndShowThemWhenAProgramScribblesOverTheBookkeeping) {
    constexpr WORD kFirst = 1, kSecond = 2, kNewest = 3, kPixel = 4, kNextPixel = 5;
    constexpr std::size_t kAt = 12345, kNextAt = 54321;
    constexpr std::byte kCanary{0xA5};
    constexpr LONG kLeast = std::numeric_limits<LONG>::min(), kMost = std::numeric_limits<LONG>::max();
    struct Mapping {
        SharedPicture picture;
        std::array<std::byte, 2 * sizeof(Frame)> after;
    };
    // The phone read the second picture, the newest waits, and the copy drawn into next holds the first.
    constexpr std::uint64_t kRoles = RolesWord(0, 2, 1, 3);
    using Scribble = std::function<void(Bookkeeping&)>;
    const auto roles = [](std::uint64_t word) { return Scribble([=](Bookkeeping& kept) { kept.roles = word; }); };
    const auto changes = [](RECT area) { return Scribble([=](Bookkeeping& kept) { kept.changes.fill(area); }); };
    std::vector<std::pair<std::string, Scribble>> scribbles = {
        {"all ones", roles(~std::uint64_t{0})},
        {"the drawn copy 3", roles(RolesWord(3, 2, 1, 3))},
        {"the waiting copy 3", roles(RolesWord(0, 3, 1, 3))},
        {"the read copy 3", roles(RolesWord(0, 2, 3, 3))},
        {"drawn and waiting alike", roles(RolesWord(2, 2, 1, 3))},
        {"waiting and read alike", roles(RolesWord(0, 1, 1, 3))},
        {"read and drawn alike", roles(RolesWord(0, 2, 0, 3))},
        {"the new picture said to wait where the one read before lies", roles(RolesWord(0, 1, 2, 3))},
        {"areas turned inside out", changes({kScreenWidth, kScreenHeight, 0, 0})},
        {"areas across the screen's edge", changes({-1, -1, 1, 1})},
        {"areas off the screen", changes({kScreenWidth, 0, kScreenWidth + 1, 1})},
        {"areas as large as can be", changes({kLeast, kLeast, kMost, kMost})},
    };
    std::mt19937_64 random(27);
    for (int round = 0; round < 32; ++round) {
        const std::uint64_t word = random();
        scribbles.emplace_back("the word " + std::to_string(word), roles(word));
    }
    for (int round = 0; round < 8; ++round) {
        Bookkeeping kept;
        std::ranges::generate(std::as_writable_bytes(std::span(&kept, 1)), [&] { return std::byte(random()); });
        scribbles.emplace_back("random bookkeeping " + std::to_string(round),
                               [=](Bookkeeping& scribbled) { scribbled = kept; });
    }

    for (const auto& [name, scribble] : scribbles) {
        const auto mapping = Map<Mapping>(CreateSharedMemory(sizeof(Mapping)));
        mapping->after.fill(kCanary);
        SharedPicture& picture = mapping->picture;
        const auto isUntouchedAfter = [&] {
            return std::ranges::all_of(mapping->after, [&](std::byte byte) { return byte == kCanary; });
        };
        const Frame* copy = nullptr;
        for (const WORD colour : {kFirst, kSecond}) {
            Fill(picture, colour);
            ASSERT_TRUE(Take(picture, copy));
        }
        Fill(picture, kNewest);
        Bookkeeping kept;
        std::memcpy(&kept, static_cast<void*>(&picture), sizeof kept);
        ASSERT_EQ(kept.roles, kRoles) << "the roles are laid out as the phone and every program lay them out";
        scribble(kept);
        std::memcpy(static_cast<void*>(&picture), &kept, sizeof kept);

        picture.Write([&](SharedPicture::Pixels& into) { into.Put(kAt, {&kPixel, 1}); });
        EXPECT_TRUE(isUntouchedAfter()) << name;
        if (!Take(picture, copy)) {
            ADD_FAILURE() << name << ": nothing to take";
            continue;
        }
        Frame expected;
        expected.fill((*copy)[0] == kNewest ? kNewest : 0);
        expected[kAt] = kPixel;
        EXPECT_TRUE(std::ranges::equal(*copy, expected)) << name << ": the newest picture or a blank one";

        picture.Write([&](SharedPicture::Pixels& into) { into.Put(kNextAt, {&kNextPixel, 1}); });
        expected[kNextAt] = kNextPixel;
        EXPECT_TRUE(Take(picture, copy)) << name;
        EXPECT_TRUE(std::ranges::equal(*copy, expected)) << name << ": the picture goes on";
        EXPECT_TRUE(isUntouchedAfter()) << name;
    }
}

// Any program may show the video overlay, so two may write its picture at once: two programs, or two threads of one.
// Each lays its pictures row by row and stamps every pixel with its writer and the picture's number, and they write
// until the phone has taken many.
TEST(SharedPictures, AreReadWholeAndNewerEachTimeWhileTwoWritersDrawThem) {
    constexpr int kTakes = 2000;
    constexpr WORD kWriters[] = {1, 2};
    constexpr unsigned kWriterShift = 14;
    constexpr int kMostNumber = (1 << kWriterShift) - 1;
    struct Stage {
        SharedPicture picture;
        std::atomic<bool> enough;
        std::array<std::atomic<int>, std::size(kWriters) + 1> written;
    };
    for (const bool inPrograms : {true, false}) {
        const auto stage = Map<Stage>(CreateSharedMemory(sizeof(Stage)));
        const auto draw = [&](WORD writer) {
            for (int number = 1; number <= kMostNumber && !stage->enough; ++number) {
                const std::vector<WORD> row(kScreenWidth, WORD(writer << kWriterShift | number));
                stage->picture.Write([&](SharedPicture::Pixels& into) {
                    for (std::size_t y = 0; y < kScreenHeight; ++y)
                        into.Put(y * kScreenWidth, row);
                });
                stage->written[writer] = number;
            }
        };
        std::vector<pid_t> programs;
        std::vector<Thread> threads;
        for (const WORD writer : kWriters) {
            if (!inPrograms) {
                threads.emplace_back([&, writer] { draw(writer); });
                continue;
            }
            const pid_t program = fork();
            if (program == 0) {
                draw(writer);
                _exit(0);
            }
            programs.push_back(program);
        }

        const Frame* copy = nullptr;
        std::array<int, std::size(kWriters) + 1> shown{};
        int taken = 0, torn = 0, older = 0;
        const auto read = [&] {
            if (!Take(stage->picture, copy))
                return;
            ++taken;
            const WORD stamp = copy->front();
            const unsigned writer = stamp >> kWriterShift;
            const int number = stamp & kMostNumber;
            torn += !IsAll(*copy, stamp);
            older += number <= shown[writer];
            shown[writer] = std::max(shown[writer], number);
        };
        while (taken < kTakes)
            read();
        stage->enough = true;
        for (const pid_t program : programs) {
            int status = 0;
            ASSERT_EQ(waitpid(program, &status, 0), program);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (Thread& thread : threads)
            EXPECT_TRUE(thread.Join());
        read();
        const std::string writers = inPrograms ? "two programs" : "two threads";
        EXPECT_EQ(torn, 0) << "of " << taken << " taken from " << writers;
        EXPECT_EQ(older, 0) << "of " << taken << " taken from " << writers;
        EXPECT_TRUE(shown[1] == stage->written[1] || shown[2] == stage->written[2])
            << "the last picture is read in the end, from " << writers;
    }
}

}  // namespace
