#pragma once

#include <optional>
#include <string>

#include "platform/base/Descriptor.h"

/// A socket to gpsd. libgps's own would hold its caller for minutes when the host does not answer, and raise SIGPIPE
/// when the daemon has gone.
class GpsdConnection {
public:
    /// Connects to "HOST:PORT". The object is empty when nobody answers there.
    explicit GpsdConnection(const std::string& address);
    GpsdConnection(const GpsdConnection&) = delete;

    explicit operator bool() const { return bool(m_socket); }

    /// Asks gpsd to start its receivers and send their reports.
    bool Watch();

    /// Waits for the next report. Nothing once the connection has ended.
    std::optional<std::string> ReadReport();

    /// Ends the connection. Another thread may call this to release the reader.
    void HangUp() const;

private:
    host::Descriptor m_socket;
    std::string m_received;
};
