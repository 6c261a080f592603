#pragma once

#include <atomic>
#include <cstdint>

#include "platform/windows/Connection.h"

namespace wire {

/// Lets one thread at a time, of whichever process maps it, hold it. It names its holder, so that a claim whose holder
/// has died is taken over; and since any program may scribble over shared memory, a holder that is alive is waited
/// for only until a deadline. Zeroed memory is a claim that nobody holds.
class SharedClaim {
public:
    /// Holds the claim for as long as it lives.
    class Holding {
    public:
        Holding(SharedClaim& claim, Clock::time_point deadline) : m_claim(claim) { m_claim.Take(deadline); }
        ~Holding() { m_claim.Release(); }
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        SharedClaim& m_claim;
    };

    /// Sleeps while another thread holds it, looking now and then whether that thread still lives, and takes it from
    /// one that does at the deadline.
    void Take(Clock::time_point deadline);
    /// Leaves it to a thread that has taken it over meanwhile.
    void Release();
    bool IsHeld() const;

private:
    void Await(std::uint32_t word, Clock::time_point until);

    std::atomic<std::uint32_t> m_word;  ///< the holder's thread, with a mark while others wait for it
};

static_assert(sizeof(SharedClaim) == sizeof(std::uint32_t) && std::atomic<std::uint32_t>::is_always_lock_free,
              "the kernel waits on the word itself, for threads of any process");

}  // namespace wire
