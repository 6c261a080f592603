// GPS, network location and the worker that looks up the names of the place.

#include <cmath>

#include "app/MainWnd.h"
#include "app/WindowMessages.h"
#include "platform/base/Errors.h"
#include "ui/util/DebugLog.h"

namespace {

// Runs GPS and network location, and a worker thread that turns the first position from either
// into place names. GPS positions arrive on a thread of the service, are stored and then announced
// by a posted message, so that the UI thread stops GPS and tells the screen. The worker polls both
// sources and leaves its result in m_place for the screens to collect. m_gpsSwitchMutex covers
// starting and stopping GPS, m_placeMutex the positions and names; code that holds the first may
// take the second, but not the reverse.
constexpr DWORD kPollInterval = 100;

/// In degrees: places closer together than this have the same names.
constexpr double kSamePlaceDistance = 0.01;

// Both differences must be below the limit: 48.100 and 48.105 are the same place if the longitudes
// are as close, 48.10 and 48.12 are not. The box is in degrees, so it is narrower in metres from
// west to east away from the equator.
bool IsSamePlace(Position a, Position b) {
    return std::abs(a.latitude - b.latitude) < kSamePlaceDistance &&
           std::abs(a.longitude - b.longitude) < kSamePlaceDistance;
}

}  // namespace

bool MainWnd::StartGPS(DWORD timeOut) {
    // The worker and the UI thread can both get here, and only one of them may connect.
    const std::lock_guard lock(m_gpsSwitchMutex);
    DebugLog(u"%s, m_bGPSWorking=%d", "MainWnd::StartGPS", m_bGPSWorking);
    if (m_bGPSWorking)
        DebugLog(u"GPS already working.");
    else if (!ConnectGPS())
        return false;
    SetTimer(GetHandle(), TIMERID_GPS_TIMEOUT, timeOut);
    return true;
}

// The caller holds m_gpsSwitchMutex. The old position is cleared first, or GetGPSPosition could
// report it as the result of the new search.
bool MainWnd::ConnectGPS() {
    StoreGPSPosition({});
    DebugLog(u"TickCount: %d - StartGPS", GetTickCount());

    LONG result = m_geoService.fnGPS_Init();
    DebugLog(u"GPS_Init %08X", result);
    if (result != S_OK) {
        LogFailure();
        return false;
    }
    result = m_geoService.fnRegisterGPS_Listener(this, CVelmoGeoService::UPDATE_TIME_ALWAYS);
    DebugLog(u"RegisterGPS_Listener %08X", result);
    if (result != S_OK) {
        LogFailure();
        // Init has succeeded by now, so it is undone before the failure is reported. m_bGPSWorking
        // is still false and StopGPS would not do it.
        DebugLog(u"GPS_Deinit %08X", m_geoService.fnGPS_Deinit());
        return false;
    }
    m_bGPSWorking = true;
    DebugLog(u"Start GPS.");
    return true;
}

void MainWnd::StopGPS() {
    const std::lock_guard lock(m_gpsSwitchMutex);
    DebugLog(u"%s, m_bGPSWorking=%d", "MainWnd::StopGPS", m_bGPSWorking);
    if (!m_bGPSWorking)
        return;
    KillTimer(GetHandle(), TIMERID_GPS_TIMEOUT);
    // This can wait for a running OnUpdateLongiLati while the switch lock is held, so that
    // listener must not ask for the same lock.
    DebugLog(u"UnregisterGPS_Listener %08X", m_geoService.fnUnregisterGPS_Listener(this));
    DebugLog(u"GPS_Deinit %08X", m_geoService.fnGPS_Deinit());
    m_bGPSWorking = false;
    DebugLog(u"Stop GPS.");
}

// Both locks are held so that state and position belong together. While GPS runs the state is
// Searching, even with a position already stored; it becomes Known only once GPS has been stopped
// with a known position.
MainWnd::GpsReading MainWnd::GetGPSPosition() const {
    const std::scoped_lock lock(m_gpsSwitchMutex, m_placeMutex);
    if (m_bGPSWorking)
        return {GpsState::Searching, m_gpsPosition};
    return {m_gpsPosition.IsKnown() ? GpsState::Known : GpsState::None, m_gpsPosition};
}

void MainWnd::StoreGPSPosition(Position position) {
    const std::lock_guard lock(m_placeMutex);
    m_gpsPosition = position;
}

void MainWnd::OnUpdateLongiLati(GPS_POSITION position) {
    DebugLog(u"%s(%f, %f)", "MainWnd::OnUpdateLongiLati", position.dblLongitude, position.dblLatitude);
    // Position takes the latitude first, the log line above prints the longitude first.
    StoreGPSPosition({position.dblLatitude, position.dblLongitude});
    PostMessageW(GetHandle(), WM_GPS_UPDATE, 0, 0);
}

LRESULT MainWnd::OnGPSFix(WPARAM, LPARAM) {
    const Position fix = GetGPSPosition().position;
    DebugLog(u"TickCount: %d - OnGPSFix - %s(%f,%f)", GetTickCount(), "MainWnd::OnGPSFix", fix.latitude, fix.longitude);
    // An update may come without a known position, and then GPS keeps running.
    if (fix.IsKnown()) {
        // Stopped before the screen is told, so a screen that asks GetGPSPosition sees Known and
        // not Searching.
        StopGPS();
        if (AcView* view = GetTopView())
            view->OnGPSFix(fix.latitude, fix.longitude);
    }
    return 1;
}

void MainWnd::OnGPSTimeout() {
    DebugLog(u"TickCount: %d - GPS Timeout.", GetTickCount());
    StopGPS();
    AcView* view = GetTopView();
    // A position may have been stored just before the time-out, with its message still in the
    // queue. The state is then Known, and OnGPSFix tells the screen instead.
    if (view && GetGPSPosition().state != GpsState::Known)
        view->OnGPSTimeout();
}

bool MainWnd::StartCLL() {
    DebugLog(u"%s, m_bCLLWorking=%d", "MainWnd::StartCLL", m_bCLLWorking.load());
    if (m_bCLLWorking)
        return true;
    const LONG result = m_geoService.fnNetworkGPS_Init();
    DebugLog(u"NetworkGPS_Init %d", result);
    if (result != S_OK) {
        LogFailure();
        return false;
    }
    m_bCLLWorking = true;
    return true;
}

void MainWnd::StopCLL() {
    DebugLog(u"%s, m_bCLLWorking=%d", "MainWnd::StopCLL", m_bCLLWorking.load());
    if (!m_bCLLWorking)
        return;
    // The worker calls the network service, so it has to be finished before the service is shut
    // down. The stop event is looked at only between polls: a name lookup under way runs to its
    // end, and this call waits that long.
    CancelCityNameThread();
    while (IsCityNameThreadRunning()) {
        DebugLog(u"Wait for Get City Name Thread.");
        // The limit on each wait only lets the loop log that it is still waiting; the flag that
        // the worker clears ends it.
        m_cityNameThread.Join(kPollInterval);
    }
    InvalidatePlaceNames();
    DebugLog(u"NetworkGPS_DeInit %d", m_geoService.fnNetworkGPS_DeInit());
    m_bCLLWorking = false;
}

std::optional<Position> MainWnd::GetNetworkPosition() {
    if (!m_bCLLWorking)
        return std::nullopt;
    Position position;
    // The service takes longitude before latitude, here and in the name lookup.
    const LONG result = m_geoService.fnGetNetworkLongLat(&position.longitude, &position.latitude);
    DebugLog(u"GetNetworkLongLat %08X %.8f %.8f", result, position.longitude, position.latitude);
    if (result != S_OK) {
        LogFailure();
        return std::nullopt;
    }
    return position;
}

// False also when a worker is already running, which goes on undisturbed.
bool MainWnd::StartRequestCLLCityNameThread() {
    DebugLog(u"MainWnd::StartRequestCLLCityNameThread");
    if (!StartCLL()) {
        LogFailure();
        return false;
    }
    if (IsCityNameThreadRunning()) {
        DebugLog(u"Get City Name thread running.");
        return false;
    }
    InvalidatePlaceNames();
    // The event stays set after StopCLL, and a new worker would end at its first look at it.
    m_stopCityNameThread.Reset();
    // Set before the thread exists. A worker that finished quickly could otherwise clear the flag
    // first, and it would then stay true with no thread behind it.
    m_cityNameThreadRunning = true;
    m_cityNameThread = Thread([this] { ThreadFunction_RequestCLLCityName(); });
    if (!m_cityNameThread) {
        // No worker will clear the flag now, and StopCLL would wait for it forever.
        m_cityNameThreadRunning = false;
        LogFailure(GetLastError());
        return false;
    }
    return true;
}

void MainWnd::ThreadFunction_RequestCLLCityName() {
    DebugLog(u"%s begin", "MainWnd::ThreadFunction_RequestCLLCityName");
    DebugLog(u"MainWnd %08X", this);
    // The result does not matter here, since the network can still supply a position.
    StartGPS(m_settings.postcardGpsTimeOut);
    if (const auto position = WaitForPosition(); position && !ReusePlaceNames(*position))
        LookUpPlaceNames(*position);
    DebugLog(u"%s end", "MainWnd::ThreadFunction_RequestCLLCityName");
    // Has to stay last: once this is false, StopCLL no longer waits and the window may go away.
    m_cityNameThreadRunning = false;
}

std::optional<Position> MainWnd::WaitForPosition() {
    // The first pause is 0, so a position that is already there is taken at once; later rounds
    // wait 100 ms. GPS is asked before the network.
    for (DWORD pause = 0; !m_stopCityNameThread.Wait(pause); pause = kPollInterval) {
        if (const auto [state, position] = GetGPSPosition(); state == GpsState::Known) {
            DebugLog(u"GPS GeoCode: %.8f %.8f", position.longitude, position.latitude);
            return position;
        }
        if (const auto position = GetNetworkPosition()) {
            DebugLog(u"CLL GeoCode: %.8f %.8f", position->longitude, position->latitude);
            return position;
        }
    }
    return std::nullopt;
}

// The names of the last lookup remain after they are invalidated. After a lookup at 48.100,
// 11.500, a position at 48.105, 11.503 makes them valid again without asking the service. Two
// empty names are never reused.
bool MainWnd::ReusePlaceNames(Position position) {
    const std::lock_guard lock(m_placeMutex);
    const bool hasName = !m_place.names.adminArea.empty() || !m_place.names.locality.empty();
    m_place.namesValid = hasName && IsSamePlace(position, m_place.lookupPoint);
    return m_place.namesValid;
}

void MainWnd::LookUpPlaceNames(Position position) {
    // Stored before the slow call, so GetCityNamePosition already gives the new point while the
    // names are still marked invalid. No lock is held during the call itself.
    StorePlace({.lookupPoint = position});
    DebugLog(u"ThreadFunction_RequestCLLCityName - GetCityNameByLongLat %.8f %.8f", position.longitude,
             position.latitude);

    WCHAR adminArea[MAX_PATH]{};
    WCHAR locality[MAX_PATH]{};
    int adminAreaLength = MAX_PATH;
    int localityLength = MAX_PATH;
    const DWORD start = GetTickCount();
    const LONG result = m_geoService.fnGetCityNameByLongLat(position.longitude, position.latitude, adminArea,
                                                            adminAreaLength, locality, localityLength);
    DebugLog(u"T GetCityNameByLongLat %.8f %.8f %08X %s %s", position.longitude, position.latitude, result, adminArea,
             locality);
    DebugLog(u"%u ms", GetTickCount() - start);

    // A failure empties the whole place, including the point, so the next worker looks it up
    // afresh.
    StorePlace(result == S_OK ? Place{position, {adminArea, locality}, true} : Place{});
}

void MainWnd::StorePlace(Place place) {
    const std::lock_guard lock(m_placeMutex);
    m_place = std::move(place);
}

void MainWnd::InvalidatePlaceNames() {
    const std::lock_guard lock(m_placeMutex);
    m_place.namesValid = false;
}

Position MainWnd::GetCityNamePosition() const {
    const std::lock_guard lock(m_placeMutex);
    return m_place.lookupPoint;
}

// Returns a copy made under the lock, so the worker may replace the names meanwhile. Nothing comes
// back when network location is off or the names are not valid.
std::optional<MainWnd::PlaceNames> MainWnd::CLLRequestCityNameByGeoCode() const {
    DebugLog(u"MainWnd::CLLRequestCityNameByGeoCode");
    if (!m_bCLLWorking) {
        LogFailure();
        return std::nullopt;
    }
    const std::lock_guard lock(m_placeMutex);
    if (!m_place.namesValid)
        return std::nullopt;
    DebugLog(u"City Name: %s, %s", m_place.names.adminArea, m_place.names.locality);
    return m_place.names;
}

bool MainWnd::RequestMobileCountryCode() {
    DebugLog(u"MainWnd::RequestMobileCountryCode");
    return m_defaultNames.RequestMobileCountryCode();
}

DWORD MainWnd::GetMobileCountryCode() const {
    DebugLog(u"MainWnd::GetMobileCountryCode");
    return m_defaultNames.GetMobileCountryCode();
}
