#include "platform/windows/SharedMemory.h"

#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace wire {

BITMAP AsBitmap(Frame& frame) {
    return {kScreenWidth, kScreenHeight, kScreenWidth * sizeof(WORD), 16, frame.data(), true};
}

bool SharedPicture::Read(Frame& copy, DWORD& version) const {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const DWORD before = m_version;
        if (before == version)
            return false;
        if (before % 2 == 0) {
            const Frame pixels = m_pixels;
            std::atomic_thread_fence(std::memory_order_acquire);
            if (m_version == before) {
                copy = pixels;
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
