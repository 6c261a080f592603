#pragma once

#include <array>
#include <chrono>
#include <filesystem>

#include "platform/windows/Protocol.h"

namespace wire {

using Clock = std::chrono::steady_clock;
inline constexpr Clock::time_point kNever = Clock::time_point::max();

/// What is left until then, as ppoll takes it.
timespec TimeUntil(Clock::time_point deadline);

std::filesystem::path SocketPath();

/// The phone's end, in place of any socket that an earlier phone left behind.
host::Descriptor Listen();

/// Both ends of a new line; null on failure.
std::array<std::shared_ptr<host::Descriptor>, 2> CreateLine();

/// One end of a line between a thread and the phone, or another process's thread.
class Connection {
public:
    enum Patience { Wait, DontWait };

    Connection() = default;
    explicit Connection(host::Descriptor socket) : m_socket(std::move(socket)) {}

    /// Closed when no phone runs on this root.
    static Connection ToPhone();

    /// False once the other end has gone and all that it sent has been received.
    bool IsOpen() const { return bool(m_socket); }
    int Socket() const { return m_socket.Number(); }

    /// False only when the socket has no room now. What is sent to an end that has gone is lost.
    bool Send(const Packet& packet, Patience patience = Wait);

    /// The next packet as it came, valid until the next call. Empty when none is waiting.
    std::span<const std::byte> ReceiveBytes();
    std::optional<Packet> Receive();

    /// Nothing when the time runs out or the connection closes.
    std::optional<Packet> ReceiveBefore(Clock::time_point deadline);

private:
    host::Descriptor m_socket;
    std::unique_ptr<std::byte[]> m_buffer;
    host::Descriptor m_receivedFile;
};

}  // namespace wire
