#pragma once

#include "platform/windows/Protocol.h"
#include "platform/windows/SharedMemory.h"

using ProcessId = int;

/// One connection: a thread of a program, or a command. Its number is never used again.
struct Client {
    std::uint64_t id = 0;
    ProcessId process = 0;
    bool operator==(const Client&) const = default;
};

/// All that the phone does to the world around it. None of these waits, and none calls back.
class Outside {
public:
    /// A packet for a client that has gone is dropped.
    virtual void Send(const Client& client, wire::Packet packet) = 0;
    virtual void Display(const wire::Frame& frame) = 0;
    virtual void StartJournal() = 0;
    virtual void Kill(ProcessId process) = 0;

protected:
    ~Outside() = default;
};
