/*
 * Resolves the address, takes the first socket that connects and speaks gpsd's line protocol over
 * it. Watch has to be sent before gpsd streams its reports; ReadReport then cuts the bytes into
 * lines, and m_received carries what follows a newline over to the next call.
 */
#include "platform/location/GpsdConnection.h"

#include <array>
#include <cerrno>
#include <memory>
#include <string_view>

#include <gps.h>
#include <netdb.h>
#include <sys/socket.h>

namespace {

constexpr timeval kConnectTimeout{.tv_sec = 1};
// Bounds what an endless line can take up: past this size ReadReport gives up, as it does when the
// connection ends.
constexpr std::size_t kLongestReport = 64 * 1024;

using Addresses = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

/// The port may be left out, and an IPv6 host stands in brackets.
Addresses Resolve(std::string host) {
    std::string port = DEFAULT_GPSD_PORT;
    // "[::1]:2947" splits at its last colon. "[::1]" ends in a bracket, so its colons belong to
    // the host and the port stays the default.
    if (const auto colon = host.rfind(':'); colon != std::string::npos && !host.ends_with(']')) {
        port = host.substr(colon + 1);
        host.resize(colon);
    }
    std::erase_if(host, [](char c) { return c == '[' || c == ']'; });

    const addrinfo hints{.ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    return {getaddrinfo(host.c_str(), port.c_str(), &hints, &found) == 0 ? found : nullptr, freeaddrinfo};
}

host::Descriptor Connect(const addrinfo& address) {
    host::Descriptor line(socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol));
    if (!line)
        return {};
    // On Linux this limit bounds connect too, so it has to be set first. It applies to each
    // address in turn.
    setsockopt(line.Number(), SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof kConnectTimeout);
    if (connect(line.Number(), address.ai_addr, address.ai_addrlen) != 0)
        return {};
    return line;
}

}  // namespace

GpsdConnection::GpsdConnection(const std::string& address) {
    const Addresses addresses = Resolve(address);
    for (const addrinfo* next = addresses.get(); next && !m_socket; next = next->ai_next)
        m_socket = Connect(*next);
}

bool GpsdConnection::Watch() {
    constexpr std::string_view kWatch = "?WATCH={\"enable\":true,\"json\":true};\n";
    return send(m_socket.Number(), kWatch.data(), kWatch.size(), MSG_NOSIGNAL) == std::ssize(kWatch);
}

std::optional<std::string> GpsdConnection::ReadReport() {
    while (m_received.size() <= kLongestReport) {
        if (const auto end = m_received.find('\n'); end != std::string::npos) {
            std::string report = m_received.substr(0, end);
            m_received.erase(0, end + 1);
            return report;
        }
        std::array<char, 4096> buffer;
        const ssize_t size = recv(m_socket.Number(), buffer.data(), buffer.size(), 0);
        if (size > 0)
            m_received.append(buffer.data(), size);
        else if (size == 0 || errno != EINTR)
            break;
    }
    return std::nullopt;
}

void GpsdConnection::HangUp() const {
    // Unlike closing, this wakes a blocked recv and keeps the descriptor's number taken while the
    // reader still uses it.
    shutdown(m_socket.Number(), SHUT_RDWR);
}
