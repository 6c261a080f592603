#pragma once

// The pixels that the phone and its programs share.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/base/Descriptor.h"
#include "platform/windows/Display.h"

namespace wire {

inline constexpr RECT kScreen{0, 0, kScreenWidth, kScreenHeight};

/// RGB565 in the screen's size, top row first.
using Frame = std::array<WORD, kScreenWidth * kScreenHeight>;

BITMAP AsBitmap(Frame& frame);

/// A picture with one writer, which the phone reads whole or not at all. There is no lock that a hung or killed program
/// could keep: the version is odd while the pixels change. The pixels lie in words that are each read and written whole,
/// so that a read beside a write is no race: it only sees a changed version and tries again.
class SharedPicture {
public:
    using Word = std::uint64_t;
    static constexpr std::size_t kPixelsPerWord = sizeof(Word) / sizeof(WORD);

    /// What a write may change.
    class Pixels {
    public:
        explicit Pixels(SharedPicture& picture) : m_words(picture.m_words) {}

        /// From the pixel with that index, counted row after row.
        void Put(std::size_t at, std::span<const WORD> pixels);

    private:
        std::span<std::atomic<Word>> m_words;
    };

    void Write(const auto& change) {
        // Acquiring here, the write comes after every read that saw the version before it (see Read).
        const DWORD version = m_version.fetch_or(1, std::memory_order_acquire) | 1;
        Pixels pixels(*this);
        change(pixels);
        m_version.store(version + 1, std::memory_order_release);
    }

    /// Replaces a copy, which may be null, and its version. False when it is up to date, or when the writer does not
    /// finish; the copy then stays as it was.
    bool Read(std::unique_ptr<Frame>& copy, DWORD& version) const;

private:
    // A read ends by writing the version that it found, unchanged (see Read).
    mutable std::atomic<DWORD> m_version;
    alignas(Word) std::array<std::atomic<Word>, std::tuple_size_v<Frame> / kPixelsPerWord> m_words;
};

static_assert(std::atomic<SharedPicture::Word>::is_always_lock_free && std::atomic<DWORD>::is_always_lock_free,
              "the writer and the phone are in different processes");
static_assert(sizeof(SharedPicture) == sizeof(SharedPicture::Word) + sizeof(Frame));

struct ScreenMemory {
    Frame frameBuffer;
    Frame shadowBuffer;
    SharedPicture overlay;
};

/// Zeroed memory whose size nobody can change. Null on failure.
std::shared_ptr<host::Descriptor> CreateSharedMemory(std::size_t size);

/// Null on failure.
std::shared_ptr<void> MapSharedMemory(const std::shared_ptr<host::Descriptor>& memory, std::size_t size);

template <typename Layout>
std::shared_ptr<Layout> Map(const std::shared_ptr<host::Descriptor>& memory) {
    return std::static_pointer_cast<Layout>(MapSharedMemory(memory, sizeof(Layout)));
}

}  // namespace wire
