#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/Descriptor.h"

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

    /// False when another holds it.
    explicit operator bool() const { return bool(m_lock); }

    static bool IsHeld();

private:
    Descriptor m_lock;
};

}  // namespace host
