#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

/// Follows the system calls with which a process's main thread changes files, and holds it before a chosen one. A
/// moment that is picked by the clock would nearly always miss them, and could not be found again.
class DiskTripwire {
public:
    static constexpr int kNever = -1;

    /// Lets that many calls pass. Then `strike` runs, and the process, if it still lives, goes on alone. With
    /// `copiesIn`, only the first call after each run of writes to a file in that folder counts: the moment a copy
    /// there is whole, which a count of all calls seldom meets.
    DiskTripwire(int process, int callsToPass, std::function<void()> strike,
                 std::optional<std::filesystem::path> copiesIn = std::nullopt);
    DiskTripwire(const DiskTripwire&) = delete;

    /// Waits until the wire has been tripped or the process has ended.
    ~DiskTripwire() = default;

    int CallsPassed() const { return m_passed; }
    bool IsTripped() const { return m_tripped; }

    /// Once tripped: the call that was about to be made, such as "flush .vol".
    const std::string& Place() const { return m_place; }

private:
    void Follow(int process, int callsToPass, const std::function<void()>& strike,
                const std::optional<std::filesystem::path>& copiesIn);

    std::atomic<int> m_passed = 0;
    std::atomic<bool> m_tripped = false;
    std::string m_place;
    std::jthread m_tracer;
};
