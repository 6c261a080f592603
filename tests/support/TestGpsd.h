#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/RunOptions.h"
#include "tests/support/Command.h"

/// A real gpsd on a free loopback port, and a receiver that keeps telling it in NMEA what the test has set. It answers
/// once the constructor has returned; at first there is no fix and no satellite.
class TestGpsd {
public:
    TestGpsd();
    TestGpsd(const TestGpsd&) = delete;
    ~TestGpsd();

    /// HOST:PORT, for --gpsd and RunOptions::gpsd.
    std::string Address() const;

    void SetFix(double latitude, double longitude);
    void LoseFix();

    /// One satellite in view for each elevation, in degrees.
    void SetSatellites(std::vector<int> elevations);

    /// The daemon goes away, and comes back at the same address.
    void Stop();
    void Start();

private:
    class Port;

    void Transmit(std::stop_token stop);
    std::string Sentences();

    std::mutex m_mutex;
    std::optional<host::RunOptions::Position> m_fix;
    std::vector<int> m_elevations;

    std::unique_ptr<Port> m_service;
    std::unique_ptr<Port> m_receiver;
    std::optional<Command> m_daemon;
    std::jthread m_transmitter;
};
