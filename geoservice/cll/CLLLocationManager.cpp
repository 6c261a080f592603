#include "geoservice/cll/CLLLocationManager.h"

#include <algorithm>

#include "geoservice/ProgramName.h"

namespace {

constexpr DWORD kPollInterval = 5000;

bool IsBetter(const CLLLocationProvider* candidate, const CLLLocationProvider* best) {
    if (candidate->HasMonetaryCost())
        return false;
    return best->HasMonetaryCost() || std::pair(candidate->GetAccuracy(), candidate->GetPowerRequirement()) <
                                          std::pair(best->GetAccuracy(), best->GetPowerRequirement());
}

}  // namespace

bool CLLLocationManager::Alert::HasExpired(FILETIME now) const {
    const auto age = std::int64_t(now.Count() - added.Count()) / std::int64_t{FILETIME::kPerMillisecond};
    return lifetime >= 0 && age >= lifetime;
}

CLLLocationManager::CLLLocationManager() : m_application(ProgramName()), m_device(CLLDevice::Get()) {
    for (const cll::ProviderRecord& record : m_device->ListProviders(m_application))
        AddProvider(record);
    m_pollThread = Thread([this] {
        while (!m_stop.Wait(kPollInterval)) {
            PollProviders();
            CheckAlerts();
        }
    });
}

CLLLocationManager::~CLLLocationManager() {
    m_stop.Set();
}

CLLLocationProvider* CLLLocationManager::GetProvider(std::u16string_view name) {
    const auto provider = std::ranges::find(m_providers, name, &CLLLocationProvider::GetName);
    return provider == m_providers.end() ? nullptr : &*provider;
}

CLLLocationManager::Providers CLLLocationManager::GetProviders(ProviderFilter filter) {
    Providers found;
    for (CLLLocationProvider& provider : m_providers)
        if (filter == ProviderFilter::All || provider.IsEnabled())
            found.push_back(&provider);
    return found;
}

CLLLocationManager::Providers CLLLocationManager::GetProvidersByCriteria(const CLLCriteria& criteria,
                                                                         ProviderFilter filter) {
    Providers found = GetProviders(filter);
    std::erase_if(found, [&](const CLLLocationProvider* provider) { return !provider->MeetsCriteria(criteria); });
    return found;
}

CLLLocationProvider* CLLLocationManager::GetBestProvider(const CLLCriteria& criteria, ProviderFilter filter) {
    const Providers candidates = GetProvidersByCriteria(criteria, filter);
    return candidates.empty() ? nullptr : std::ranges::min(candidates, IsBetter);
}

std::optional<CLLLocation> CLLLocationManager::GetLastKnownLocation(std::u16string_view name) {
    const CLLLocationProvider* const provider = GetProvider(name);
    return provider ? provider->GetLastLocation() : std::nullopt;
}

bool CLLLocationManager::RequestLocationUpdates(CLLLocationProvider& provider, int minMilliseconds, float minMetres,
                                                CLLLocationListener& listener) {
    return provider.AddListener(minMilliseconds, minMetres, listener);
}

void CLLLocationManager::RemoveUpdates(CLLLocationListener& listener) {
    for (CLLLocationProvider& provider : m_providers)
        provider.RemoveListener(listener);
}

int CLLLocationManager::AddProximityAlert(double latitude, double longitude, float radius, std::int64_t expiration,
                                          CLLLocationListener& listener) {
    const std::lock_guard lock(m_alertsMutex);
    Alert alert{++m_lastAlertId, latitude, longitude, radius, GetSystemTimeAsFileTime(), expiration, &listener};
    // The opposite of the truth, so that the first check has something to report.
    alert.reported = IsInside(alert) ? ProximityState::Outside : ProximityState::Inside;
    m_alerts.push_back(alert);
    return alert.id;
}

void CLLLocationManager::RemoveProximityAlert(CLLLocationListener& listener, int id) {
    std::unique_lock lock(m_alertsMutex);
    std::erase_if(m_alerts, [&](const Alert& alert) { return alert.listener == &listener && alert.id == id; });
    lock.unlock();
    m_alertDeliveries.WaitFor(&listener);
}

void CLLLocationManager::AddProvider(const cll::ProviderRecord& record) {
    m_providers.emplace_back(record).SetEnabled(true);
}

void CLLLocationManager::PollProviders() {
    for (CLLLocationProvider& provider : m_providers)
        if (provider.HasListeners())
            provider.ApplyPoll(m_device->Poll(provider.GetPollCode(), m_application));
}

void CLLLocationManager::CheckAlerts() {
    const std::lock_guard lock(m_alertsMutex);
    std::erase_if(m_alerts, [now = GetSystemTimeAsFileTime()](const Alert& alert) { return alert.HasExpired(now); });
    for (Alert& alert : m_alerts) {
        const ProximityState state = IsInside(alert) ? ProximityState::Inside : ProximityState::Outside;
        if (std::exchange(alert.reported, state) != state)
            m_alertDeliveries.Start(alert.listener,
                                    [alert] { alert.listener->OnProximityAlert(alert.id, alert.reported); });
    }
}

bool CLLLocationManager::IsInside(const Alert& alert) const {
    return std::ranges::any_of(m_providers, [&](const CLLLocationProvider& provider) {
        const auto location = provider.GetLastLocation();
        return location && GreatCircleDistance(location->latitude, location->longitude, alert.latitude,
                                               alert.longitude) < alert.radius + float(provider.GetAccuracy());
    });
}

std::shared_ptr<CLLLocationManager> GetLocationManager() {
    static std::mutex mutex;
    static std::weak_ptr<CLLLocationManager> current;

    const std::lock_guard lock(mutex);
    auto manager = current.lock();
    if (manager)
        return manager;
    manager = std::make_shared<CLLLocationManager>();
    if (!manager->IsPolling())
        return nullptr;
    current = manager;
    return manager;
}

void ReleaseLocationManager(std::shared_ptr<CLLLocationManager>& manager) {
    manager.reset();
}
