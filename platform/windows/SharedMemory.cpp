#include "platform/windows/SharedMemory.h"

#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace wire {

BITMAP AsBitmap(Frame& frame) {
    return {kScreenWidth, kScreenHeight, kScreenWidth * sizeof(WORD), 16, frame.data(), true};
}

void SharedPicture::Pixels::Put(std::size_t at, std::span<const WORD> pixels) {
    // Part of a word keeps the other pixels that this, the only writer, wrote last.
    const auto putPart = [&](std::size_t count) {
        std::atomic<Word>& word = m_words[at / kPixelsPerWord];
        Word value = word.load(std::memory_order_relaxed);
        std::memcpy(reinterpret_cast<std::byte*>(&value) + at % kPixelsPerWord * sizeof(WORD), pixels.data(),
                    count * sizeof(WORD));
        word.store(value, std::memory_order_relaxed);
        at += count;
        pixels = pixels.subspan(count);
    };
    if (const std::size_t into = at % kPixelsPerWord; into != 0 && !pixels.empty())
        putPart(std::min(kPixelsPerWord - into, pixels.size()));
    const std::size_t whole = pixels.size() / kPixelsPerWord;
    std::atomic<Word>* word = &m_words[at / kPixelsPerWord];
    for (const WORD* from = pixels.data(); from != pixels.data() + whole * kPixelsPerWord; from += kPixelsPerWord) {
        Word value;
        std::memcpy(&value, from, sizeof value);
        (word++)->store(value, std::memory_order_relaxed);
    }
    at += whole * kPixelsPerWord;
    pixels = pixels.subspan(whole * kPixelsPerWord);
    if (!pixels.empty())
        putPart(pixels.size());
}

bool SharedPicture::Read(std::unique_ptr<Frame>& copy, DWORD& version) const {
    constexpr int kAttempts = 20;
    // The pixels go into a frame of this thread's, which takes the copy's place once they are whole.
    thread_local std::unique_ptr<Frame> spare;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Acquiring an even version, the read sees every pixel of the writes up to it.
        const DWORD before = m_version.load(std::memory_order_acquire);
        if (before == version)
            return false;
        if (before % 2 == 0) {
            if (!spare)
                spare = std::make_unique_for_overwrite<Frame>();
            WORD* const into = spare->data();
            for (std::size_t i = 0; i < m_words.size(); ++i) {
                const Word word = m_words[i].load(std::memory_order_relaxed);
                std::memcpy(into + i * kPixelsPerWord, &word, sizeof word);
            }
            // Releasing the version unchanged, the read comes before the next write that acquires it. So it saw no
            // pixel of a later write unless that write had begun, and then the version that it finds has changed.
            if (m_version.fetch_add(0, std::memory_order_release) == before) {
                std::swap(copy, spare);
                version = before;
                return true;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

std::shared_ptr<host::Descriptor> CreateSharedMemory(std::size_t size) {
    host::Descriptor memory(memfd_create("pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!memory || ftruncate(memory.Number(), off_t(size)) != 0 ||
        fcntl(memory.Number(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
        return nullptr;
    return std::make_shared<host::Descriptor>(std::move(memory));
}

std::shared_ptr<void> MapSharedMemory(const std::shared_ptr<host::Descriptor>& memory, std::size_t size) {
    void* address = memory ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, memory->Number(), 0) : MAP_FAILED;
    if (address == MAP_FAILED)
        return nullptr;
    return {address, [size](void* mapped) { munmap(mapped, size); }};
}

}  // namespace wire
