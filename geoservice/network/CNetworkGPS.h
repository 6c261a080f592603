#pragma once

#include "geoservice/INetworkListener.h"
#include "geoservice/cll/CLLGeocoder.h"
#include "geoservice/cll/CLLLocationManager.h"
#include "geoservice/network/NameBuffer.h"

/// A small synchronous view of the outside location service: the network position and place names. Any thread may call.
class CNetworkGPS final : private CLLLocationListener {
public:
    enum class PositionResult { Found = 0, NotInitialised = -1, Unknown = -3 };
    enum class NameResult { Found = 0, NotInitialised = -1, NotFound = -2, Inaccurate = -3 };

    ~CNetworkGPS();

    bool fnInit();
    void fnDeinit();
    PositionResult fnGetLongiLati(double& longitude, double& latitude);
    NameResult fnGetCityName(double longitude, double latitude, NameBuffer adminArea, NameBuffer locality);
    void fnCheckTOS();

    /// Only logs. The manager's news of a disabled provider does not lead here.
    void OnProviderDiabled(const std::u16string& provider);

    /// False when there is one already.
    bool RegisterListener(INetworkListener* listener);
    void UnregisterListener();

private:
    struct LookupSettings {
        bool refuseInaccurate = false;
        DWORD timeout = 5000;
    };

    void OnLocationChanged(CLLLocation location) override;
    void OnProviderEnabled(const std::u16string& provider) override;
    void OnStatusChanged(const std::u16string& provider, int status, CLLExtras extras) override;

    // With the lock held:
    void ReadSettings();
    bool RequestUpdates();
    void Release();

    std::mutex m_mutex;
    std::shared_ptr<const CLLGeocoder> m_geocoder;  ///< shared with the lookups that are under way
    std::shared_ptr<CLLLocationManager> m_manager;
    bool m_consentDenied = false;
    LookupSettings m_settings;

    // The manager's threads never take the lock above, under which they are waited for. The program's listener, which
    // may call anything, therefore has threads of its own.
    std::mutex m_listenerMutex;
    INetworkListener* m_listener = nullptr;
    ListenerThreads m_listenerThreads;
};
