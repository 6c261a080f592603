/*
 * Runs the phone on one epoll loop. Run alternates between the switchboard's Advance, which
 * returns the next deadline, and a wait until then for new connections, packets, registry changes
 * or stop signals. Packets from a line go to the switchboard, which sends its own through the
 * Outside methods here. What a socket cannot take waits in its line's backlog until epoll reports
 * room.
 */
#include "phone/Server.h"

#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/base/Debug.h"
#include "platform/base/Errors.h"
#include "platform/base/Host.h"

using namespace wire;

namespace {

// This is 32 MiB for each line. Send checks it before adding a packet, so a backlog may pass it by
// one packet before the next one that cannot go out cuts the line.
constexpr std::size_t kMaxBacklogBytes = 32 << 20;
constexpr DWORD kJournalEndMilliseconds = 5000;

/// What the server waits for. A line goes by its client's number.
enum Source : std::uint64_t { kListener, kRegistry, kSignals, kFirstLine };

std::size_t Weight(const Packet& packet) {
    return sizeof packet + packet.data.size();
}

/// Readable once the user has asked the process to end.
int g_stopSignals = -1;

void CatchStopSignals() {
    g_stopSignals = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    struct sigaction action {};
    // Very little may be called inside a signal handler, so it only makes the descriptor readable;
    // the loop then calls Stop as ordinary code.
    action.sa_handler = [](int) { eventfd_write(g_stopSignals, 1); };
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM})
        sigaction(signal, &action, nullptr);
}

host::Descriptor WatchRegistryStamp() {
    // O_CREAT matters because inotify cannot watch a file that does not exist.
    const host::Descriptor stamp(open(host::RegistryStamp().c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600));
    host::Descriptor events(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (!events || inotify_add_watch(events.Number(), host::RegistryStamp().c_str(), IN_CLOSE_WRITE) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot watch the registry");
    return events;
}

}  // namespace

Server::Server(Monitor monitor)
    : m_monitor(std::move(monitor)),
      m_sources(epoll_create1(EPOLL_CLOEXEC)),
      m_registryEvents(WatchRegistryStamp()),
      m_switchboard(*this) {
    // This creates the descriptor that is added to epoll below, so it has to come first.
    CatchStopSignals();
    m_listener = Listen();
    if (!m_listener)
        throw std::system_error(errno, std::generic_category(), "cannot listen at " + SocketPath().string());
    Watch(EPOLL_CTL_ADD, m_listener.Number(), kListener, EPOLLIN);
    Watch(EPOLL_CTL_ADD, m_registryEvents.Number(), kRegistry, EPOLLIN);
    Watch(EPOLL_CTL_ADD, g_stopSignals, kSignals, EPOLLIN);
}

void Server::Run(std::u16string_view journalCommandLine) {
    Launch(journalCommandLine);
    while (const auto deadline = m_switchboard.Advance())
        ServeUntil(*deadline);
    Finish();
}

void Server::Send(const Client& client, Packet packet) {
    const auto found = m_lines.find(client.id);
    if (found == m_lines.end())
        return;
    Line& line = found->second;
    // Sending directly is allowed only with an empty backlog, or this packet would overtake those
    // already queued.
    if (line.backlog.empty() && line.connection.Send(packet, Connection::DontWait))
        return;
    // A client that has not listened for so long is taken for dead, which its next turn in the loop will find.
    if (line.backlogBytes > kMaxBacklogBytes) {
        // The line is not erased here, since the switchboard may be in the middle of its own work.
        // The shutdown wakes the loop, and ServeLine then removes the line and reports the
        // disconnect.
        shutdown(line.connection.Socket(), SHUT_RDWR);
        return;
    }
    if (line.backlog.empty())
        Watch(EPOLL_CTL_MOD, line.connection.Socket(), client.id, EPOLLIN | EPOLLOUT);
    line.backlogBytes += Weight(packet);
    line.backlog.push_back(std::move(packet));
}

void Server::Display(const Frame& frame) {
    if (m_monitor)
        m_monitor(frame);
}

void Server::StartJournal() {
    Launch(u"-from:StartMenu");
}

void Server::Kill(ProcessId process) {
    // To kill(), 0 and negative numbers mean whole groups of processes, 0 being the phone's own
    // group.
    if (process > 0)
        kill(process, SIGKILL);
}

void Server::Launch(std::u16string_view commandLine) {
    if (auto journal = CreateProcessW(kJournalProgram, commandLine))
        m_journal = std::move(journal);
    else
        NKDbgPrintfW(u"phone: cannot start %s (error %u)\n", kJournalProgram, GetLastError());
}

void Server::Watch(int operation, int descriptor, std::uint64_t source, DWORD events) {
    epoll_event wanted{events, {.u64 = source}};
    epoll_ctl(m_sources.Number(), operation, descriptor, &wanted);
}

void Server::ServeUntil(Clock::time_point deadline) {
    int limit = -1;
    // Rounded up, so that 0.4 ms becomes 1 and not 0, which would spin until the deadline. A
    // deadline already past gives 0, and kNever leaves -1, which waits without limit.
    if (deadline != kNever)
        limit = std::max<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count(), 0);
    epoll_event ready[32];
    const int count = epoll_wait(m_sources.Number(), ready, std::size(ready), limit);
    // An interrupted wait returns -1, which becomes an empty span; Run then simply goes round
    // again.
    for (const epoll_event& event : std::span(ready, std::max(count, 0))) {
        const std::uint64_t source = event.data.u64;
        if (source == kListener)
            Accept();
        else if (source == kRegistry)
            ReadRegistryEvents();
        else if (source != kSignals)
            ServeLine(source);
        else if (eventfd_t signals; eventfd_read(g_stopSignals, &signals) == 0)
            m_switchboard.Stop();
    }
}

void Server::Accept() {
    host::Descriptor socket(accept4(m_listener.Number(), nullptr, nullptr, SOCK_CLOEXEC));
    ucred peer{};
    socklen_t size = sizeof peer;
    // Only processes of the same user are served. If accept4 failed, getsockopt fails as well, so
    // this also covers that case.
    if (getsockopt(socket.Number(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != geteuid())
        return;
    // The first client gets the number 3, after the three fixed sources, so a line is never
    // mistaken for one of them.
    const Client client{kFirstLine + m_linesAccepted++, peer.pid};
    Watch(EPOLL_CTL_ADD, socket.Number(), client.id, EPOLLIN);
    m_lines.emplace(client.id, Line{client, Connection(std::move(socket))});
}

void Server::ServeLine(std::uint64_t source) {
    // A program that is being started shares a closed line's socket for a moment, and so keeps it watched.
    const auto found = m_lines.find(source);
    if (found == m_lines.end())
        return;
    Line& line = found->second;
    while (!line.backlog.empty() && line.connection.Send(line.backlog.front(), Connection::DontWait)) {
        line.backlogBytes -= Weight(line.backlog.front());
        line.backlog.pop_front();
        if (line.backlog.empty())
            Watch(EPOLL_CTL_MOD, line.connection.Socket(), line.client.id, EPOLLIN);
    }
    // One packet a turn, so that no client can keep the others waiting.
    const Client client = line.client;
    if (const auto bytes = line.connection.ReceiveBytes(); !bytes.empty()) {
        m_switchboard.Receive(client, bytes);
    } else if (!line.connection.IsOpen()) {
        // With the line gone first, anything the switchboard still sends to this client is
        // dropped.
        m_lines.erase(client.id);
        m_switchboard.Disconnect(client);
    }
}

void Server::ReadRegistryEvents() {
    char events[4096];
    // The events must be read until none is left, or epoll would report them again at once. Their
    // content is not needed, and several writes end in one call below.
    while (read(m_registryEvents.Number(), events, sizeof events) > 0) {
    }
    m_switchboard.OnRegistryChanged();
}

void Server::Finish() {
    unlink(SocketPath().c_str());
    m_listener = {};
    // A journal that had not joined yet finds no phone now, and must not outlive this one into the next.
    if (m_journal)
        m_journal->ended.Wait(kJournalEndMilliseconds);
}
