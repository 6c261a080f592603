#include "platform/windows/Connection.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/base/Host.h"

namespace wire {
namespace {

constexpr char kSocketName[] = "phone.socket";

// One byte more than a packet may have, so that a longer one is not taken for whole.
constexpr std::size_t kBufferSize = sizeof(Header) + kMaxData + 1;

struct alignas(cmsghdr) Attachment {
    char bytes[CMSG_SPACE(sizeof(int))];
};

/// A socket on which `bind` or `connect` has succeeded.
host::Descriptor OpenSocket(int flags, int (*attach)(int, const sockaddr*, socklen_t)) {
    // A socket's address is short and a root may be long, so the address leads through the open folder.
    const host::Descriptor folder(open(host::StateFolder().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    sockaddr_un address{.sun_family = AF_UNIX};
    std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder.Number(), kSocketName);

    host::Descriptor result(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | flags, 0));
    if (attach(result.Number(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return result;
}

}  // namespace

timespec TimeUntil(Clock::time_point deadline) {
    const std::chrono::nanoseconds left = std::max(deadline - Clock::now(), Clock::duration::zero());
    return {left.count() / std::nano::den, left.count() % std::nano::den};
}

std::filesystem::path SocketPath() {
    return host::StateFolder() / kSocketName;
}

host::Descriptor Listen() {
    unlink(SocketPath().c_str());
    host::Descriptor listener = OpenSocket(SOCK_NONBLOCK, bind);
    if (!listener || chmod(SocketPath().c_str(), S_IRUSR | S_IWUSR) != 0 || listen(listener.Number(), SOMAXCONN) != 0)
        return {};
    return listener;
}

std::array<std::shared_ptr<host::Descriptor>, 2> CreateLine() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return {};
    return {std::make_shared<host::Descriptor>(ends[0]), std::make_shared<host::Descriptor>(ends[1])};
}

Connection Connection::ToPhone() {
    return Connection(OpenSocket(0, connect));
}

bool Connection::Send(const Packet& packet, Patience patience) {
    Bytes bytes = Encode(packet);
    iovec part{bytes.data(), bytes.size()};
    msghdr message{.msg_iov = &part, .msg_iovlen = 1};
    Attachment attachment{};
    if (packet.file) {
        message.msg_control = &attachment;
        message.msg_controllen = sizeof attachment;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_len = CMSG_LEN(sizeof(int));
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        const int number = packet.file->Number();
        std::memcpy(CMSG_DATA(header), &number, sizeof number);
    }
    const int flags = MSG_NOSIGNAL | (patience == DontWait ? MSG_DONTWAIT : 0);
    return TEMP_FAILURE_RETRY(sendmsg(Socket(), &message, flags)) >= 0 || errno != EAGAIN;
}

std::span<const std::byte> Connection::ReceiveBytes() {
    if (!m_buffer)
        m_buffer = std::make_unique_for_overwrite<std::byte[]>(kBufferSize);
    iovec part{m_buffer.get(), kBufferSize};
    Attachment attachment{};
    msghdr message{
        .msg_iov = &part, .msg_iovlen = 1, .msg_control = &attachment, .msg_controllen = CMSG_LEN(sizeof(int))};

    // A peer that ends with packets unread reports a reset ahead of the last ones that it sent.
    ssize_t size;
    do {
        size = recvmsg(Socket(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    } while (size < 0 && (errno == EINTR || errno == ECONNRESET));
    if (size < 0) {
        if (errno != EAGAIN)
            m_socket = {};
        return {};
    }

    int number = -1;
    if (const cmsghdr* header = CMSG_FIRSTHDR(&message); header && header->cmsg_type == SCM_RIGHTS)
        std::memcpy(&number, CMSG_DATA(header), sizeof number);
    m_receivedFile = host::Descriptor(number);
    // An empty packet cannot be told from the end of the line, but may have brought a file, which must be owned.
    if (size == 0)
        m_socket = {};
    return {m_buffer.get(), std::size_t(size)};
}

std::optional<Packet> Connection::Receive() {
    auto packet = Decode(ReceiveBytes());
    if (packet && m_receivedFile)
        packet->file = std::make_shared<host::Descriptor>(std::move(m_receivedFile));
    return packet;
}

std::optional<Packet> Connection::ReceiveBefore(Clock::time_point deadline) {
    while (IsOpen() && Clock::now() < deadline) {
        pollfd readable{Socket(), POLLIN};
        const timespec limit = TimeUntil(deadline);
        ppoll(&readable, 1, &limit, nullptr);
        if (auto packet = Receive())
            return packet;
    }
    return std::nullopt;
}

}  // namespace wire
