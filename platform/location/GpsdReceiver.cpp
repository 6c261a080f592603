/*
 * A background thread connects to gpsd, unpacks each report and stores the latest fix and sky,
 * while GetPosition copies out whichever of the two is young enough. m_mutex guards both records,
 * and neither side holds it while waiting for the network. When a connection ends, the records are
 * dropped and the thread tries again after a pause, until the destructor requests a stop.
 */
#include "platform/location/GpsdReceiver.h"

#include <algorithm>
#include <cmath>

#include <gps.h>

#include "platform/base/Errors.h"

namespace {

constexpr DWORD kReconnectInterval = 1000;

std::optional<SYSTEMTIME> ToSystemTime(const timespec& time) {
    const std::uint64_t milliseconds = std::uint64_t(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
    return FileTimeToSystemTime(FILETIME::FromCount(kUnixEpoch.Count() + milliseconds * FILETIME::kPerMillisecond));
}

/// The record has no room for what gpsd does not know (NaN) or for a satellite below the horizon.
DWORD WholeOrZero(double value) {
    // NaN fails the comparison too, so it never reaches the conversion to an integer. 40.7 gives
    // 40, and -5 gives 0.
    return value > 0 ? DWORD(std::min(value, 360.0)) : 0;
}

}  // namespace

// m_thread is the last member, so Run starts when all the others exist, and the thread object is
// destroyed before them.
GpsdReceiver::GpsdReceiver(std::string address) : m_address(std::move(address)), m_thread([this] { Run(); }) {}

GpsdReceiver::~GpsdReceiver() {
    // Runs the stop callbacks on this thread: one ends the pause in Run, the other releases a
    // blocked ReadReport.
    m_stop.request_stop();
}

DWORD GpsdReceiver::GetPosition(GPS_POSITION& position, DWORD maximumAge) {
    const std::lock_guard lock(m_mutex);
    // Read under the lock, as the ticks in Keep are, so that no stored tick is newer. The unsigned
    // differences below also survive the counter's wrap: from 0xFFFFFFF0 to 0x10 is 32.
    const DWORD now = GetTickCount();
    position = {};
    if (m_fix && now - m_fix->tick <= maximumAge) {
        position.dwValidFields |= GPS_VALID_LATITUDE | GPS_VALID_LONGITUDE | (m_fix->time ? GPS_VALID_UTC_TIME : 0);
        position.stUTCTime = m_fix->time.value_or(SYSTEMTIME{});
        position.dblLatitude = m_fix->latitude;
        position.dblLongitude = m_fix->longitude;
    }
    if (m_sky && now - m_sky->tick <= maximumAge) {
        position.dwValidFields |= GPS_VALID_SATELLITES_IN_VIEW;
        for (const Satellite& satellite : m_sky->satellites) {
            // Stays inside the arrays because Keep stores no more than GPS_MAX_SATELLITES.
            const DWORD i = position.dwSatellitesInView++;
            position.rgdwSatellitesInViewPRNs[i] = satellite.number;
            position.rgdwSatellitesInViewElevation[i] = satellite.elevation;
            position.rgdwSatellitesInViewAzimuth[i] = satellite.azimuth;
            position.rgdwSatellitesInViewSignalToNoiseRatio[i] = satellite.signalToNoise;
        }
    }
    return ERROR_SUCCESS;
}

void GpsdReceiver::Run() {
    const Event stopped;
    const std::stop_callback wake(m_stop.get_token(), [&] { stopped.Set(); });
    do {
        if (GpsdConnection connection(m_address); connection && connection.Watch())
            Listen(connection);
        Forget();
    } while (!stopped.Wait(kReconnectInterval));
}

void GpsdReceiver::Listen(GpsdConnection& connection) {
    // If the stop came before this line, the callback runs at once, so the loop cannot miss it.
    const std::stop_callback hangUp(m_stop.get_token(), [&] { connection.HangUp(); });
    const auto report = std::make_unique<gps_data_t>();
    while (auto text = connection.ReadReport()) {
        // Keep goes by these flags, and those of the previous report must not count again.
        report->set = 0;
        gps_unpack(text->data(), report.get());
        Keep(*report);
    }
}

void GpsdReceiver::Keep(const gps_data_t& report) {
    const std::lock_guard lock(m_mutex);
    const gps_fix_t& fix = report.fix;
    // A report without a usable fix leaves the old one in place to age. NaN coordinates fail these
    // comparisons.
    if (report.set & LATLON_SET && fix.mode >= MODE_2D && std::abs(fix.latitude) <= 90 &&
        std::abs(fix.longitude) <= 180) {
        const auto time = report.set & TIME_SET ? ToSystemTime(fix.time) : std::nullopt;
        m_fix = Fix{GetTickCount(), time, fix.latitude, fix.longitude};
    }
    if (report.set & SATELLITE_SET) {
        m_sky = Sky{GetTickCount()};
        const auto count = std::clamp<int>(report.satellites_visible, 0, GPS_MAX_SATELLITES);
        for (const satellite_t& seen : std::span(report.skyview).first(count))
            m_sky->satellites.push_back(
                {DWORD(seen.PRN), WholeOrZero(seen.elevation), WholeOrZero(seen.azimuth), WholeOrZero(seen.ss)});
    }
}

void GpsdReceiver::Forget() {
    const std::lock_guard lock(m_mutex);
    m_fix.reset();
    m_sky.reset();
}
