#pragma once

// The pixels that the phone and its programs share.

#include <array>
#include <atomic>
#include <memory>

#include "platform/base/Descriptor.h"
#include "platform/windows/Display.h"

namespace wire {

inline constexpr RECT kScreen{0, 0, kScreenWidth, kScreenHeight};

/// RGB565 in the screen's size, top row first.
using Frame = std::array<WORD, kScreenWidth * kScreenHeight>;

BITMAP AsBitmap(Frame& frame);

/// A picture with one writer, which the phone reads whole or not at all. There is no lock that a hung or killed program
/// could keep: the version is odd while the pixels change.
class SharedPicture {
public:
    void Write(const auto& change) {
        const DWORD version = m_version.fetch_or(1) | 1;
        change(m_pixels);
        m_version = version + 1;
    }

    /// Updates a copy and its version. False when it is up to date, or when the writer does not finish.
    bool Read(Frame& copy, DWORD& version) const;

private:
    std::atomic<DWORD> m_version;
    Frame m_pixels;
};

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
