#pragma once

#include <mutex>

#include "geoservice/ListenerThreads.h"
#include "geoservice/cll/CLLCriteria.h"
#include "geoservice/cll/CLLLocationListener.h"
#include "platform/base/Clock.h"
#include "platform/location/LocationProtocol.h"

/// One source of locations, with its last location, its status and its listeners. Any thread may call.
class CLLLocationProvider {
public:
    explicit CLLLocationProvider(const cll::ProviderRecord& record);

    const std::u16string& GetName() const { return m_name; }
    int GetAccuracy() const { return m_record.accuracy; }
    int GetPowerRequirement() const { return m_record.power; }
    bool HasMonetaryCost() const { return m_record.cost > 0; }
    DWORD GetPollCode() const { return m_record.pollCode; }

    /// The driver's features count from 1 to 6.
    bool HasFeature(int number) const { return m_record.features.at(number - 1) != 0; }
    bool MeetsCriteria(const CLLCriteria& criteria) const;

    bool operator==(const CLLLocationProvider& other) const { return m_name == other.m_name; }
    bool operator<(const CLLLocationProvider& other) const { return m_name < other.m_name; }

    bool IsEnabled() const;
    void SetEnabled(bool enabled);

    std::optional<CLLLocation> GetLastLocation() const;
    void SetLocation(const CLLLocation& location);

    CLLExtras GetStatusExtras() const;
    void SetStatusExtras(const CLLExtras& extras);

    /// Takes in the outcome of a poll; nothing stands for one that failed.
    void ApplyPoll(const std::optional<cll::PollReply>& reply);

    /// The listener is told of a location only when both that long and that far from the last one that it was told of.
    bool AddListener(int minMilliseconds, float minMetres, CLLLocationListener& listener);

    /// Answers how many listeners are left.
    int RemoveListener(CLLLocationListener& listener);
    bool HasListeners() const;

private:
    struct Subscription {
        CLLLocationListener* listener;
        int minMilliseconds;
        float minMetres;
        FILETIME lastTime;
        CLLLocation lastLocation;

        bool IsDue(const CLLLocation& location, FILETIME now) const;
    };

    CLLExtras LocationExtras(const cll::LocationRecord& record) const;
    void DeliverLocation(CLLLocationListener& listener);

    const cll::ProviderRecord m_record;
    const std::u16string m_name;

    mutable std::mutex m_mutex;
    bool m_enabled = false;
    bool m_hasLocation = false;
    CLLLocation m_location;
    CLLExtras m_status;
    std::vector<Subscription> m_subscriptions;
    ListenerThreads m_deliveries;
};
