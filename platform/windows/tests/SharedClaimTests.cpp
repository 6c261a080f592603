#include <cstring>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Threads.h"
#include "platform/windows/SharedClaim.h"
#include "platform/windows/SharedMemory.h"

using namespace wire;

namespace {

std::shared_ptr<SharedClaim> NewClaim() {
    return Map<SharedClaim>(CreateSharedMemory(sizeof(SharedClaim)));
}

void Scribble(SharedClaim& claim, std::uint32_t word) {
    std::memcpy(static_cast<void*>(&claim), &word, sizeof word);
}

// A thread may end, or a program be killed, while it holds the claim, and any program may scribble over who holds it.
// None of them is waited for.
TEST(SharedClaims, AreTakenOverFromAHolderThatIsGoneOrThatAScribbleNames) {
    constexpr std::uint32_t kAwaited = 1u << 31, kNoThread = ~kAwaited;
    const struct {
        const char* holder;
        std::function<void(SharedClaim&)> leave;
    } cases[] = {
        {"a thread that ended", [](SharedClaim& claim) { ASSERT_TRUE(Thread([&] { claim.Take(kNever); }).Join()); }},
        {"a program that was killed",
         [](SharedClaim& claim) {
             const pid_t program = fork();
             if (program == 0) {
                 claim.Take(kNever);
                 raise(SIGKILL);
             }
             ASSERT_EQ(waitpid(program, nullptr, 0), program);
         }},
        {"this thread", [](SharedClaim& claim) { Scribble(claim, std::uint32_t(gettid())); }},
        {"nobody, awaited", [](SharedClaim& claim) { Scribble(claim, kAwaited); }},
        {"no thread there can be", [](SharedClaim& claim) { Scribble(claim, kNoThread); }},
        {"all ones", [](SharedClaim& claim) { Scribble(claim, ~0u); }},
    };
    for (const auto& [holder, leave] : cases) {
        const auto claim = NewClaim();
        leave(*claim);
        claim->Take(kNever);
        EXPECT_TRUE(claim->IsHeld()) << holder;
        claim->Release();
        EXPECT_FALSE(claim->IsHeld()) << holder;
    }
}

// A thread that holds the claim for ever, or whose number a scribble left there, keeps no other from it past the
// deadline; and letting go then leaves the claim to the thread that took it over.
TEST(SharedClaims, AreTakenFromALiveHolderAtTheDeadline) {
    const auto claim = NewClaim();
    Event taken, overtaken;
    Thread holder([&] {
        claim->Take(kNever);
        taken.Set();
        overtaken.Wait();
        EXPECT_FALSE(claim->IsHeld());
        claim->Release();
    });
    taken.Wait();
    claim->Take(Clock::now());
    EXPECT_TRUE(claim->IsHeld());
    overtaken.Set();
    ASSERT_TRUE(holder.Join());
    EXPECT_TRUE(claim->IsHeld());
}

}  // namespace
