#pragma once

#include <mutex>
#include <optional>

#include "platform/location/Gps.h"

/// In signal mode every reading also yields a signal level, which is kept in the registry.
enum class GpsMode { Plain, Signal };

/// Whether a reading has the time, the latitude and the longitude.
bool IsFix(const GPS_POSITION& reading);

/// The process's use of the GPS driver. Any thread may call.
class CGPSDevice {
public:
    virtual ~CGPSDevice() = default;

protected:
    /// A device that is open already keeps its mode.
    bool Open(GpsMode mode);
    void Close();
    GPS_POSITION Read(DWORD maximumAge);
    GpsMode Mode() const;

private:
    static void fnGPS_DeleteRefernceGPS_Data();
    void PublishSignalLevel(int level);

    mutable std::mutex m_mutex;
    HGPS m_handle;
    GpsMode m_mode = GpsMode::Plain;
    GPS_POSITION m_lastReading;
    std::optional<int> m_signalLevel;
};
