/*
 * Keeps one connection to the outside location manager and one geocoder, which fnInit obtains and
 * fnDeinit gives up. Position and name calls answer from what initialisation left behind. Updates
 * travel the other way: the manager calls OnLocationChanged, which passes the position to the
 * registered listener on another thread. Two mutexes keep these paths apart, one for the service
 * objects and one for the listener.
 */
#include "geoservice/network/CNetworkGPS.h"

#include "geoservice/Log.h"
#include "geoservice/Settings.h"
#include "geoservice/network/Consent.h"
#include "geoservice/network/DataConnection.h"

namespace {

constexpr int kAddressesAskedFor = 2;
constexpr float kFarthestAccurateMetres = 1000;

// A missing coordinate counts as 0, so an address without any is measured from latitude 0,
// longitude 0 and is refused unless the point asked for lies there too. Exactly 1000 metres still
// passes.
bool IsNear(const CLLAddress& address, double latitude, double longitude) {
    std::vector<float> metres;
    distanceBetween(latitude, longitude, address.latitude.value_or(0), address.longitude.value_or(0), metres);
    if (metres.front() > kFarthestAccurateMetres) {
        Log(u"[A:GEO_SER][CLL] Too inaccuracy to use!(%ul)", DWORD(metres.front()));
        return false;
    }
    return true;
}

bool TakeNames(const CLLAddress& address, NameBuffer& adminArea, NameBuffer& locality) {
    // Both names are taken before the results are combined, because a short-circuit would leave
    // the second buffer unfilled. One name that is not empty is enough for success.
    const bool hasAdminArea = adminArea.Take(address.adminArea);
    Log(u"[A:GEO_SER][CLL] AdminArea(%s)", address.adminArea);
    const bool hasLocality = locality.Take(address.locality);
    Log(u"[A:GEO_SER][CLL] Locality(%s)", address.locality);
    return hasAdminArea || hasLocality;
}

}  // namespace

CNetworkGPS::~CNetworkGPS() {
    if (m_manager)
        fnDeinit();
}

bool CNetworkGPS::fnInit() {
    const std::lock_guard lock(m_mutex);
    ReadSettings();
    m_consentDenied = IsConsentDenied();
    Log(u"[A:GEO_SER][CLL] fnInit(%d)", int{m_consentDenied});

    if (!m_geocoder)
        m_geocoder = std::make_shared<CLLGeocoder>();
    if (!m_consentDenied && !m_manager)
        m_manager = GetLocationManager();

    // Without a data connection no updates are requested and initialisation still succeeds, so
    // last known positions can be read. With one, a missing network provider makes it fail.
    if (m_manager && (!fnIsDataConnectionAvailable() || RequestUpdates()))
        return true;
    Log(u"[A:GEO_SER][CLL] fnInit(%d,%d)-", m_geocoder.get(), m_manager.get());
    if (m_manager)
        Release();
    return false;
}

void CNetworkGPS::fnDeinit() {
    std::unique_lock lock(m_mutex);
    Release();
    // The wait comes after unlocking, because a listener still running may call a method that
    // needs this mutex.
    lock.unlock();
    m_listenerThreads.WaitForAll();
}

CNetworkGPS::PositionResult CNetworkGPS::fnGetLongiLati(double& longitude, double& latitude) {
    Log(u"[A:GEO_SER][CLL] fnGetLongiLati()");
    const std::lock_guard lock(m_mutex);
    if (m_consentDenied || !m_manager) {
        Log(u"[A:GEO_SER][CLL] fnGetLongiLati(not init)-");
        return PositionResult::NotInitialised;
    }
    const auto location = m_manager->GetLastKnownLocation(cll::kNetwork);
    if (!location) {
        Log(u"[A:GEO_SER][CLL] GetLastKnownLocation failed.");
        return PositionResult::Unknown;
    }
    longitude = location->longitude;
    latitude = location->latitude;
    Log(u"[A:GEO_SER][CLL] fnGetLongiLati(%d, %d)-", int(longitude), int(latitude));
    return PositionResult::Found;
}

CNetworkGPS::NameResult CNetworkGPS::fnGetCityName(double longitude, double latitude, NameBuffer adminArea,
                                                   NameBuffer locality) {
    if (!fnIsDataConnectionAvailable())
        return NameResult::NotFound;

    std::unique_lock lock(m_mutex);
    // The lookup may take long, so it runs on copies without the lock. A concurrent fnDeinit only
    // resets the member, and this shared pointer keeps the geocoder alive until the lookup ends.
    const auto geocoder = m_consentDenied ? nullptr : m_geocoder;
    const LookupSettings settings = m_settings;
    lock.unlock();
    if (!geocoder) {
        Log(u"[A:GEO_SER][CLL] fnGetCityName(not init)-");
        return NameResult::NotInitialised;
    }

    const DWORD start = GetTickCount();
    const auto addresses = geocoder->GetFromLocation(latitude, longitude, kAddressesAskedFor, settings.timeout);
    Log(u"[A:GEO_SER][CLL] fnGetCityName(%d, %ul)", int{addresses.has_value()}, GetTickCount() - start);
    if (!addresses) {
        Log(u"[A:GEO_SER][CLL] fnGetCityName(Failed)-");
        return NameResult::NotFound;
    }

    // Addresses are tried in order. One with neither name gives way to the next, but with
    // refuseInaccurate set the first distant one ends the search. An empty list comes out as
    // NotFound.
    for (const CLLAddress& address : *addresses) {
        if (settings.refuseInaccurate && !IsNear(address, latitude, longitude))
            return NameResult::Inaccurate;
        if (TakeNames(address, adminArea, locality))
            return NameResult::Found;
    }
    Log(u"[A:GEO_SER][CLL] fnGetCityName(AL:Failed)-");
    return NameResult::NotFound;
}

void CNetworkGPS::fnCheckTOS() {
    Log(u"[A:GEO_SER][CLL] fnCheckTOS(%d) ++", GetTickCount());
    const std::lock_guard lock(m_mutex);
    m_consentDenied = IsConsentDenied();
    if (!m_consentDenied && !m_manager) {
        // Being asked for its providers is the outside service's occasion to show its terms.
        Log(u"[A:GEO_SER][CLL] fnCheckTOS - GetLocationManager(%d) ++", GetTickCount());
        auto manager = GetLocationManager();
        Log(u"[A:GEO_SER][CLL] fnCheckTOS - GetLocationManager(%d) --", GetTickCount());
        ReleaseLocationManager(manager);
    }
    Log(u"[A:GEO_SER][CLL] fnCheckTOS(%d) --", GetTickCount());
}

void CNetworkGPS::OnProviderDiabled(const std::u16string& provider) {
    Log(u"[A:GEO_SER][CLL][CB] OnProviderDiabled[%s].", provider);
}

bool CNetworkGPS::RegisterListener(INetworkListener* listener) {
    const std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        return false;
    m_listener = listener;
    return true;
}

void CNetworkGPS::UnregisterListener() {
    std::unique_lock lock(m_listenerMutex);
    // Clearing the pointer under the lock stops new calls from being started, and the wait below
    // is for those already under way.
    m_listener = nullptr;
    lock.unlock();
    m_listenerThreads.WaitForAll();
}

void CNetworkGPS::OnLocationChanged(CLLLocation location) {
    Log(u"[A:GEO_SER][CLL][CB] OnLocationChanged(%ul)", GetTickCount());
    const std::lock_guard lock(m_listenerMutex);
    // Starting under the lock means that no thread can start for a listener once
    // UnregisterListener has cleared it. The position is captured by value, since the parameter
    // may be gone when the thread runs.
    if (INetworkListener* const listener = m_listener)
        m_listenerThreads.Start(listener, [=] { listener->OnNetworkPosition(location.latitude, location.longitude); });
}

void CNetworkGPS::OnProviderEnabled(const std::u16string& provider) {
    Log(u"[A:GEO_SER][CLL][CB] OnProviderEnabled[%s].", provider);
}

void CNetworkGPS::OnStatusChanged(const std::u16string& provider, int status, CLLExtras) {
    Log(u"[A:GEO_SER][CLL][CB] OnStatusChanged[%s, %d].", provider, status);
}

void CNetworkGPS::ReadSettings() {
    // Without the key the present settings stay. With it, an absent value falls back to its
    // default: no refusal, and a timeout of 5000.
    if (!RegOpenKeyExW(HKEY_LOCAL_MACHINE, kServiceKey))
        return;
    m_settings = {.refuseInaccurate = ReadSetting(u"IgnoreInaccuracyLocName") == 1u,
                  .timeout = ReadSetting(u"TimeOut4GetCityName").value_or(LookupSettings{}.timeout)};
}

bool CNetworkGPS::RequestUpdates() {
    CLLLocationProvider* const provider = m_manager->GetProvider(cll::kNetwork);
    if (!provider)
        return false;
    // Only negative bounds are refused, so there is never cause to ask twice.
    const bool requested = m_manager->RequestLocationUpdates(*provider, 0, 0, *this);
    Log(u"[A:GEO_SER][CLL] RequestLocationUpdates_Network(%d)--", int{requested});
    Log(u"[A:GEO_SER][CLL] fnInit(%ul)-", GetTickCount());
    return true;
}

void CNetworkGPS::Release() {
    Log(u"[A:GEO_SER][CLL] fnDeinit()+");
    m_geocoder.reset();
    if (m_manager) {
        m_manager->RemoveUpdates(*this);
        ReleaseLocationManager(m_manager);
    }
}
