#pragma once

#include <list>
#include <memory>

#include "geoservice/cll/CLLDevice.h"
#include "geoservice/cll/CLLLocationProvider.h"

enum class ProviderFilter { All, EnabledOnly };

/// The driver's providers. Every five seconds it polls those that have listeners and looks at the proximity alerts. Any
/// thread may call.
class CLLLocationManager {
public:
    using Providers = std::vector<CLLLocationProvider*>;

    CLLLocationManager();
    ~CLLLocationManager();

    /// False when its thread could not be started: such a manager never polls, and is of no use.
    bool IsPolling() const { return bool(m_pollThread); }

    CLLLocationProvider* GetProvider(std::u16string_view name);
    Providers GetAllProviders() { return GetProviders(ProviderFilter::All); }
    Providers GetProviders(ProviderFilter filter);
    Providers GetProvidersByCriteria(const CLLCriteria& criteria, ProviderFilter filter);

    /// A free one before one that costs; among the free the most accurate, then the most frugal.
    CLLLocationProvider* GetBestProvider(const CLLCriteria& criteria, ProviderFilter filter);

    std::optional<CLLLocation> GetLastKnownLocation(std::u16string_view provider);
    bool RequestLocationUpdates(CLLLocationProvider& provider, int minMilliseconds, float minMetres,
                                CLLLocationListener& listener);
    void RemoveUpdates(CLLLocationListener& listener);

    /// The listener is told on which side the phone is at the next poll, and then of each crossing, for that many
    /// milliseconds from now; with a negative number, for ever. Answers the alert's id.
    int AddProximityAlert(double latitude, double longitude, float radius, std::int64_t expiration,
                          CLLLocationListener& listener);
    void RemoveProximityAlert(CLLLocationListener& listener, int id);

private:
    struct Alert {
        int id;
        double latitude, longitude;
        float radius;
        FILETIME added;
        std::int64_t lifetime;
        CLLLocationListener* listener;
        ProximityState reported;

        bool HasExpired(FILETIME now) const;
    };

    void AddProvider(const cll::ProviderRecord& record);
    void PollProviders();
    void CheckAlerts();
    bool IsInside(const Alert& alert) const;

    const std::u16string m_application;
    const std::shared_ptr<const CLLDevice> m_device;
    std::list<CLLLocationProvider> m_providers;  ///< fixed before the poll thread starts

    std::mutex m_alertsMutex;
    std::vector<Alert> m_alerts;
    int m_lastAlertId = 0;
    ListenerThreads m_alertDeliveries;

    Event m_stop;
    Thread m_pollThread;
};

/// The process's one manager, made when nobody holds it. Nothing when it cannot be made.
std::shared_ptr<CLLLocationManager> GetLocationManager();

/// The last release ends the manager and its threads.
void ReleaseLocationManager(std::shared_ptr<CLLLocationManager>& manager);
