#pragma once

#include <array>
#include <memory>

#include "geoservice/ListenerThreads.h"
#include "geoservice/VelmoGeoService.h"
#include "geoservice/gps/CGPSDevice.h"

/// Counts the uses of GPS, polls the driver while there are listeners, and hands each fix to them on their own threads.
/// Those threads share the ownership of the manager, because one that is abandoned may outlive the library's statics.
class CGPSManager final : public CGPSDevice, public std::enable_shared_from_this<CGPSManager> {
public:
    using UPDATE_TIME = CVelmoGeoService::UPDATE_TIME;

    bool OpenGPS(GpsMode mode);
    void EndGPS();

    enum class Registration { Added, NoFreeSlot, NoThread };

    /// A listener whose thread, or the one that reads the driver for it, cannot be started is not kept.
    Registration AddGPSListener(GPS_ListenerInterface& listener, UPDATE_TIME mode);

    /// False when it was not registered.
    bool RemoveGPSListener(GPS_ListenerInterface& listener);

    /// Reads the device once, and caches the reading if it is a fix.
    std::optional<GPS_POSITION> ReadPosition();

    /// Drops the listeners that are left, and waits for every thread however long it takes.
    void StopThreads();

    DWORD UpdateInterval() const;

private:
    static constexpr std::size_t kSlots = 5;
    static constexpr DWORD kFirstInterval = 5000;

    struct Slot {
        GPS_ListenerInterface* listener = nullptr;
        UPDATE_TIME mode{};
        DWORD threadId = 0;
        Event newPosition;

        /// The thread wakes to find that the slot is no longer its own.
        void Free();
    };

    void StopUpdatesIfUnheard();
    void fnUpdateThread(const Event& stop);
    void fnListenerThread(Slot& slot, const Event& newPosition);

    // With the lock held:
    Slot* FindSlot(const GPS_ListenerInterface* listener);
    bool HasListeners() const;
    void ChooseInterval(GpsMode mode);
    bool StartUpdates();

    mutable std::mutex m_mutex;
    GPS_POSITION m_cachedFix;
    std::array<Slot, kSlots> m_slots;
    int m_usageCount = 0;
    DWORD m_updateInterval = kFirstInterval;
    Event m_stopUpdates;
    Thread m_updateThread;
    ListenerThreads m_listenerThreads;
};
