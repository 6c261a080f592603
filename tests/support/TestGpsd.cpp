/*
 * Plays a GPS receiver for a real gpsd. A background thread listens on one loopback port and sends
 * NMEA text there every 25 ms, while gpsd is started as a client of that port and serves its own
 * clients on a second one. The setters only change the fix and the elevations under the mutex, and
 * the thread picks them up for its next report. The receiver has to listen before gpsd starts, and
 * the thread has to end before the ports close.
 */
#include "tests/support/TestGpsd.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/chrono.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/Sandbox.h"

namespace {

// Far more often than a real receiver, so that a fix is still fresh when the phone's clock is sped up.
constexpr std::chrono::milliseconds kReportInterval{25};

// The checksum is the XOR of the characters between $ and *, as two hexadecimal digits.
std::string Sentence(const std::string& body) {
    return fmt::format("${}*{:02X}\r\n", body, std::accumulate(body.begin(), body.end(), 0, std::bit_xor{}));
}

// NMEA writes whole degrees and minutes without a separator and gives the sign as a letter:
// 48.1375 with 2 digits becomes "4808.250000,N", and 11.575 with 3 digits "01134.500000,E".
std::string Angle(double degrees, int digits, char positive, char negative) {
    double whole;
    const double minutes = std::modf(std::abs(degrees), &whole) * 60;
    return fmt::format("{:0{}}{:09.6f},{}", int(whole), digits, minutes, degrees < 0 ? negative : positive);
}

std::string PositionSentence(const std::optional<host::RunOptions::Position>& fix) {
    const auto now = std::chrono::system_clock::now();
    const std::tm utc = fmt::gmtime(now);
    // Hundredths within the current second: 12.345 s since the epoch gives 1234, and so 34.
    const auto hundredths = now.time_since_epoch() / std::chrono::milliseconds(10) % 100;
    // Both forms fill five fields, so speed, course and date keep their places without a fix.
    const std::string place =
        fix ? fmt::format("A,{},{}", Angle(fix->latitude, 2, 'N', 'S'), Angle(fix->longitude, 3, 'E', 'W')) : "V,,,,";
    return Sentence(fmt::format("GPRMC,{0:%H%M%S}.{1:02},{2},0.0,0.0,{0:%d%m%y},,", utc, hundredths, place));
}

// Satellites are numbered from 1 and spread 10 degrees apart in azimuth, all with signal strength
// 40. An empty list yields no sentence at all.
std::string SkySentences(const std::vector<int>& elevations) {
    constexpr std::size_t kPerSentence = 4;
    const std::size_t count = elevations.size();
    // Rounds up: five satellites take (5 + 3) / 4 = 2 sentences, the second with one satellite.
    const std::size_t sentences = (count + kPerSentence - 1) / kPerSentence;
    std::string all;
    for (std::size_t n = 0; n < sentences; ++n) {
        std::string body = fmt::format("GPGSV,{},{},{:02}", sentences, n + 1, count);
        for (std::size_t i = n * kPerSentence; i < std::min(count, (n + 1) * kPerSentence); ++i)
            body += fmt::format(",{:02},{:02},{:03},40", i + 1, elevations[i], (i + 1) * 10);
        all += Sentence(body);
    }
    return all;
}

}  // namespace

/// A free loopback port. It stays taken while this lives, yet a program that is told of it can listen there.
class TestGpsd::Port {
public:
    Port() {
        const int yes = 1;
        socklen_t size = sizeof m_address;
        // Binding to port 0 lets the kernel choose, and getsockname then stores the choice in
        // m_address. SO_REUSEADDR lets a second socket that sets it too bind the same port, as
        // long as this one does not listen.
        if (setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
            bind(m_socket, Address(), size) != 0 || getsockname(m_socket, Address(), &size) != 0)
            throw std::system_error(errno, std::generic_category(), "no loopback port");
    }
    Port(const Port&) = delete;
    ~Port() { close(m_socket); }

    int Number() const { return ntohs(m_address.sin_port); }
    void Listen() { listen(m_socket, SOMAXCONN); }

    /// Negative when nobody is waiting.
    int Accept() { return accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK); }

    // Tries a real connection, which loopback refuses at once when nobody listens.
    bool Answers() {
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected = connect(probe, Address(), sizeof m_address) == 0;
        close(probe);
        return connected;
    }

private:
    sockaddr* Address() { return reinterpret_cast<sockaddr*>(&m_address); }

    const int m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in m_address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

TestGpsd::TestGpsd() : m_service(std::make_unique<Port>()), m_receiver(std::make_unique<Port>()) {
    m_receiver->Listen();
    m_transmitter = std::jthread([this](std::stop_token stop) { Transmit(stop); });
    // Throws when gpsd does not come up; the members, the thread first, are then destroyed as
    // usual.
    Start();
}

TestGpsd::~TestGpsd() {
    Stop();
}

std::string TestGpsd::Address() const {
    return fmt::format("127.0.0.1:{}", m_service->Number());
}

void TestGpsd::SetFix(double latitude, double longitude) {
    const std::lock_guard lock(m_mutex);
    m_fix = {latitude, longitude};
}

void TestGpsd::LoseFix() {
    const std::lock_guard lock(m_mutex);
    m_fix.reset();
}

void TestGpsd::SetSatellites(std::vector<int> elevations) {
    const std::lock_guard lock(m_mutex);
    m_elevations = std::move(elevations);
}

void TestGpsd::Stop() {
    if (m_daemon && m_daemon->IsRunning()) {
        m_daemon->Signal(SIGTERM);
        m_daemon->Wait();
    }
    m_daemon.reset();
}

void TestGpsd::Start() {
    // A key of its own keeps it out of the shared memory of the machine's own gpsd.
    std::vector<std::string> arguments{"env", "GPSD_SHM_KEY=0x54455354"};
    // Started as root it would change its user by itself, and then outlive a test that crashes.
    if (geteuid() == 0)
        arguments.insert(arguments.end(), {"setpriv", "--reuid=nobody", "--pdeathsig=TERM"});
    arguments.insert(arguments.end(),
                     {VESTIGA_GPSD, "--foreground", "--nowait", "--readonly", fmt::format("-S{}", m_service->Number()),
                      fmt::format("tcp://127.0.0.1:{}", m_receiver->Number())});
    m_daemon.emplace(arguments);
    // Also ends when gpsd exits early, so that a bad start need not use up the whole limit.
    WaitUntil([&] { return m_service->Answers() || !m_daemon->IsRunning(); });
    if (!m_service->Answers())
        throw std::runtime_error("gpsd did not start: " + m_daemon->Errors());
}

void TestGpsd::Transmit(std::stop_token stop) {
    // Until gpsd connects, send and close get -1 and merely fail.
    int line = -1;
    for (; !stop.stop_requested(); std::this_thread::sleep_for(kReportInterval)) {
        // A restarted gpsd connects anew, and its connection replaces the old one.
        if (const int next = m_receiver->Accept(); next >= 0)
            close(std::exchange(line, next));
        const std::string sentences = Sentences();
        // gpsd may have closed its end after Stop. Without MSG_NOSIGNAL, writing then would end
        // the test with SIGPIPE.
        send(line, sentences.data(), sentences.size(), MSG_NOSIGNAL);
    }
    close(line);
}

// The lock covers building the text but not sending it, so a setter never waits for the network.
std::string TestGpsd::Sentences() {
    const std::lock_guard lock(m_mutex);
    return PositionSentence(m_fix) + SkySentences(m_elevations);
}
