#include "platform/windows/SharedClaim.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/base/Debug.h"
#include "platform/base/Host.h"

namespace wire {

namespace {

/// Set while others wait, so that only then does letting go cost a call to the kernel.
constexpr std::uint32_t kAwaited = 1u << 31;
/// A holder that dies wakes nobody, so a waiter looks this often, in milliseconds, whether it still lives.
constexpr DWORD kLookEvery = 10;

std::uint32_t ThisThread() {
    // Asking the kernel at each write would cost a tenth of a picture's copy. The one thread of a forked child has a
    // number of its own.
    thread_local std::uint32_t self = 0;
    [[maybe_unused]] static const int forgetsInChild = pthread_atfork(nullptr, nullptr, [] { self = 0; });
    if (self == 0)
        self = std::uint32_t(gettid());
    return self;
}

pid_t HolderOf(std::uint32_t word) {
    return pid_t(word & ~kAwaited);
}

/// A zombie still counts, until its parent has waited for it.
bool IsAlive(pid_t thread) {
    return kill(thread, 0) == 0 || errno == EPERM;
}

// Not private: the holder and the waiters may be in different processes.
long Futex(std::atomic<std::uint32_t>& word, int operation, std::uint32_t value, const timespec* limit = nullptr) {
    return syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), operation, value, limit, nullptr, 0);
}

}  // namespace

void SharedClaim::Take(Clock::time_point deadline) {
    const std::uint32_t self = ThisThread();
    std::uint32_t seen = 0;
    if (m_word.compare_exchange_strong(seen, self, std::memory_order_acquire, std::memory_order_relaxed))
        return;
    for (;;) {
        const pid_t holder = HolderOf(seen);
        // This thread holds no claim that it takes, so its own number there was scribbled, or left by a thread that
        // died and whose number came back.
        const bool isFree = holder == 0 || std::uint32_t(holder) == self || !IsAlive(holder);
        const bool isOverdue = !isFree && Clock::now() >= deadline;
        if (isFree || isOverdue) {
            // Others may still wait, so the mark stays.
            if (!m_word.compare_exchange_weak(seen, self | kAwaited, std::memory_order_acquire,
                                              std::memory_order_relaxed))
                continue;
            if (isOverdue)
                NKDbgPrintfW(u"Thread %d held a shared picture past its time, so another has taken it over\n", holder);
            return;
        }
        if ((seen & kAwaited) == 0 &&
            !m_word.compare_exchange_weak(seen, seen | kAwaited, std::memory_order_relaxed, std::memory_order_relaxed))
            continue;
        Await(seen | kAwaited, std::min(deadline, Clock::now() + host::RealDuration(kLookEvery)));
        seen = m_word.load(std::memory_order_relaxed);
    }
}

void SharedClaim::Release() {
    const std::uint32_t self = ThisThread();
    std::uint32_t seen = m_word.load(std::memory_order_relaxed);
    while (HolderOf(seen) == pid_t(self)) {
        if (m_word.compare_exchange_weak(seen, 0, std::memory_order_release, std::memory_order_relaxed)) {
            if (seen & kAwaited)
                Futex(m_word, FUTEX_WAKE, 1);
            return;
        }
    }
}

bool SharedClaim::IsHeld() const {
    return HolderOf(m_word.load(std::memory_order_relaxed)) == pid_t(ThisThread());
}

void SharedClaim::Await(std::uint32_t word, Clock::time_point until) {
    const timespec left = TimeUntil(until);
    Futex(m_word, FUTEX_WAIT, word, &left);
}

}  // namespace wire
