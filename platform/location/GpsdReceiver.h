#pragma once

#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/base/Threads.h"
#include "platform/location/GpsDriver.h"
#include "platform/location/GpsdConnection.h"

struct gps_data_t;

/// Listens to gpsd on a thread of its own and keeps the latest reports. It connects again when gpsd has been away.
class GpsdReceiver final : public GpsReceiver {
public:
    explicit GpsdReceiver(std::string address);
    ~GpsdReceiver() override;

    DWORD GetPosition(GPS_POSITION& position, DWORD maximumAge) override;

private:
    struct Fix {
        DWORD tick;
        std::optional<SYSTEMTIME> time;
        double latitude, longitude;
    };
    struct Satellite {
        DWORD number, elevation, azimuth, signalToNoise;
    };
    struct Sky {
        DWORD tick;
        std::vector<Satellite> satellites;
    };

    void Run();
    void Listen(GpsdConnection& connection);
    void Keep(const gps_data_t& report);
    void Forget();

    const std::string m_address;
    std::mutex m_mutex;
    std::optional<Fix> m_fix;
    std::optional<Sky> m_sky;
    std::stop_source m_stop;
    Thread m_thread;
};
