#pragma once

#include <deque>

#include "phone/Switchboard.h"
#include "platform/base/Processes.h"

/// Connects the switchboard to the host: the socket, the registry's stamp, signals and processes.
class Server final : private Outside {
public:
    using Monitor = std::function<void(const wire::Frame&)>;

    /// Throws std::system_error when the socket cannot be made. The monitor may be empty.
    explicit Server(Monitor monitor);

    /// Starts the journal and serves until the phone has stopped.
    void Run(std::u16string_view journalCommandLine);

private:
    struct Line {
        Client client;
        wire::Connection connection;

        /// What a busy or hung client's socket has no room for.
        std::deque<wire::Packet> backlog;
        std::size_t backlogBytes = 0;
    };

    void Send(const Client& client, wire::Packet packet) override;
    void Display(const wire::Frame& frame) override;
    void StartJournal() override;
    void Kill(ProcessId process) override;

    void Launch(std::u16string_view commandLine);
    void Watch(int operation, int descriptor, std::uint64_t source, DWORD events);
    void ServeUntil(wire::Clock::time_point deadline);
    void Accept();
    void ServeLine(std::uint64_t source);
    void ReadRegistryEvents();
    void Finish();

    Monitor m_monitor;
    host::Descriptor m_sources;
    host::Descriptor m_listener;
    host::Descriptor m_registryEvents;
    std::map<std::uint64_t, Line> m_lines;
    std::uint64_t m_linesAccepted = 0;
    std::optional<Process> m_journal;
    Switchboard m_switchboard;
};
