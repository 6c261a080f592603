#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

/// What the running phone was started with. Paths are absolute.
struct RunOptions {
    struct Position {
        double latitude, longitude;
    };

    std::filesystem::path camera;
    std::filesystem::path card;
    std::string gpsd = "localhost:2947";
    std::optional<Position> position;
    unsigned mcc = 0;
};

/// The defaults while no phone runs on the root.
RunOptions CurrentRunOptions();

/// The right to be the phone of this root. While it is held, every process sees its options; it lapses with its holder.
class RunLease {
public:
    explicit RunLease(const RunOptions& options);
    RunLease(const RunLease&) = delete;
    ~RunLease();

    /// False when another holds it.
    explicit operator bool() const { return m_lock >= 0; }

    static bool IsHeld();

private:
    int m_lock = -1;
};

}  // namespace host
