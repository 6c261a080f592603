#include "geoservice/gps/CGPSDevice.h"

#include <algorithm>
#include <array>

#include "geoservice/Log.h"
#include "geoservice/Settings.h"
#include "platform/base/Files.h"

namespace {

int CountSatellitesWellAboveHorizon(const GPS_POSITION& reading) {
    constexpr DWORD kLowestElevation = 5;
    int count = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(reading.dwSatellitesInView, GPS_MAX_SATELLITES); ++i) {
        Log(u"[A:GEO_SER][GPS][SS] ViewPRNs[%d] = %d.", i, reading.rgdwSatellitesInViewPRNs[i]);
        Log(u"[A:GEO_SER][GPS][SS] ViewElevation[%d] = %d.", i, reading.rgdwSatellitesInViewElevation[i]);
        Log(u"[A:GEO_SER][GPS][SS] ViewAzimuth[%d] = %d.", i, reading.rgdwSatellitesInViewAzimuth[i]);
        Log(u"[A:GEO_SER][GPS][SS] ViewSignalToNoiseRatio[%d] = %d.", i,
            reading.rgdwSatellitesInViewSignalToNoiseRatio[i]);
        count += reading.rgdwSatellitesInViewElevation[i] >= kLowestElevation;
    }
    return count;
}

int SignalLevel(const GPS_POSITION& reading) {
    constexpr int kNoSatellite = 0;
    constexpr std::array kByCount{1, 2, 2, 3, 4};
    constexpr int kFix = 5;

    if (IsFix(reading))
        return kFix;
    if (reading.dwSatellitesInView == 0)
        return kNoSatellite;
    return kByCount[std::min<std::size_t>(CountSatellitesWellAboveHorizon(reading), kByCount.size() - 1)];
}

}  // namespace

bool IsFix(const GPS_POSITION& reading) {
    constexpr DWORD kNeeded = GPS_VALID_UTC_TIME | GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE;
    return (reading.dwValidFields & kNeeded) == kNeeded;
}

bool CGPSDevice::Open(GpsMode mode) {
    const std::lock_guard lock(m_mutex);
    if (m_handle)
        return true;

    m_mode = mode;
    const auto state = GPSGetDeviceState();
    if (!state || state->szGPSMultiplexPrefix.empty() || state->dwServiceState != SERVICE_STATE_ON)
        return false;
    if (mode == GpsMode::Signal)
        fnGPS_DeleteRefernceGPS_Data();
    m_handle = GPSOpenDevice();
    return m_handle != nullptr;
}

void CGPSDevice::Close() {
    const std::lock_guard lock(m_mutex);
    m_handle.reset();
}

GPS_POSITION CGPSDevice::Read(DWORD maximumAge) {
    // The driver is asked without the lock, so that one that hangs does not keep the device from being closed.
    std::unique_lock lock(m_mutex);
    const HGPS handle = m_handle;
    GPS_POSITION reading = m_lastReading;
    lock.unlock();

    if (const DWORD error = GPSGetPosition(handle, reading, maximumAge)) {
        reading.dwValidFields = 0;
        Log(u"[A:GEO_SER][GPS][SS] GPSGetPosition failed = %x.", error);
    }

    lock.lock();
    m_lastReading = reading;
    if (m_mode == GpsMode::Signal)
        PublishSignalLevel(SignalLevel(reading));
    return reading;
}

GpsMode CGPSDevice::Mode() const {
    const std::lock_guard lock(m_mutex);
    return m_mode;
}

void CGPSDevice::fnGPS_DeleteRefernceGPS_Data() {
    Log(u"[A:GEO_SER][GPS][SS] fnGPS_DeleteRefernceGPS_Data.");
    const File driver = CreateFileW(kGpsDeviceName, FileAccess::ReadWrite, OPEN_EXISTING);
    if (!driver) {
        Log(u"[A:GEO_SER][GPS][SS] fnGPS_DeleteRefernceGPS_Data failed.(%d)", GetLastError());
        return;
    }
    static constexpr DWORD kRequest[] = {4, 0};
    DeviceIoControl(driver, IOCTL_GPS_DELETE_REFERENCE_DATA, std::as_bytes(std::span(kRequest)), {});
}

void CGPSDevice::PublishSignalLevel(int level) {
    if (level == m_signalLevel)
        return;
    m_signalLevel = level;
    Log(u"[A:GEO_SER][GPS][SS] SignalStrength = %d.", level);
    if (const auto key = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kServiceKey))
        RegSetValueExW(*key, u"GPSSignalStrength", DWORD(level));
}
