#include "geoservice/gps/CGPSManager.h"

#include <algorithm>

#include "geoservice/Log.h"
#include "geoservice/Settings.h"

namespace {

constexpr DWORD kPlainInterval = 2000;
constexpr DWORD kShortestInterval = 1000;
constexpr DWORD kLongestInterval = 10'000;
constexpr DWORD kMaximumAge = 5000;
constexpr DWORD kListenerThreadTimeout = 2000;
constexpr DWORD kUpdateThreadTimeout = 5000;

}  // namespace

void CGPSManager::Slot::Free() {
    newPosition.Set();
    *this = Slot();
}

bool CGPSManager::OpenGPS(GpsMode mode) {
    std::unique_lock lock(m_mutex);
    if (!Open(mode)) {
        Log(u"[A:GEO_SER][GPS] OpenGPS(failed)");
        return false;
    }
    ++m_usageCount;
    ChooseInterval(mode);
    const bool updating = bool(m_updateThread);
    lock.unlock();

    if (!updating)
        ReadPosition();
    return true;
}

void CGPSManager::EndGPS() {
    const std::lock_guard lock(m_mutex);
    if (--m_usageCount > 0) {
        Log(u"[A:GEO_SER][GPS] Don't EndGPS since other program is using.-");
    } else if (HasListeners()) {
        Log(u"[A:GEO_SER][GPS] Don't EndGPS since GPS still be used.-");
    } else {
        Close();
        m_cachedFix = {};
    }
}

CGPSManager::Registration CGPSManager::AddGPSListener(GPS_ListenerInterface& listener, UPDATE_TIME mode) {
    const std::lock_guard lock(m_mutex);
    if (FindSlot(&listener)) {
        Log(u"[A:GEO_SER][GPS] Same GPS Listener.");
        return Registration::Added;
    }
    Slot* const slot = FindSlot(nullptr);
    if (!slot)
        return Registration::NoFreeSlot;

    slot->listener = &listener;
    slot->mode = mode;
    slot->threadId = m_listenerThreads.Start(&listener, [self = shared_from_this(), slot, event = slot->newPosition] {
        self->fnListenerThread(*slot, event);
    });
    Log(u"[A:GEO_SER][GPS] Create Listener ThreadID GPS_Listeners[%d].dwThreadID(%d)(%x).", slot - m_slots.data(),
        slot->threadId, m_updateThread.Id());
    // Kept without a thread, or without readings, the listener would wait in vain and hold its slot.
    if (slot->threadId == 0 || (!m_updateThread && !StartUpdates())) {
        Log(u"[A:GEO_SER][GPS] Create Listener Thread failed, GPS_Listeners[%d].", slot - m_slots.data());
        slot->Free();
        return Registration::NoThread;
    }
    return Registration::Added;
}

bool CGPSManager::RemoveGPSListener(GPS_ListenerInterface& listener) {
    Log(u"[A:GEO_SER][GPS] RemoveGPSListener(%d)+.", Mode());
    std::unique_lock lock(m_mutex);
    Slot* const slot = FindSlot(&listener);
    const DWORD threadId = slot ? slot->threadId : 0;
    if (slot)
        slot->Free();
    lock.unlock();

    // Also without a slot: a listener that has removed itself may still be inside its call.
    if (!m_listenerThreads.WaitFor(&listener, kListenerThreadTimeout))
        Log(u"[A:GEO_SER][GPS] Force terminate Listener Thread, GPS_Listeners[%d].dwThreadID(%d)(%d).",
            slot ? slot - m_slots.data() : -1, threadId, Mode());
    StopUpdatesIfUnheard();
    return slot != nullptr;
}

std::optional<GPS_POSITION> CGPSManager::ReadPosition() {
    const GPS_POSITION reading = Read(kMaximumAge);
    if (!IsFix(reading))
        return std::nullopt;

    const std::lock_guard lock(m_mutex);
    m_cachedFix = reading;
    Log(u"[A:GEO_SER][GPS] Get the valid GPS position data");
    Log(u"[A:GEO_SER][GPS] Position data Valid");
    return reading;
}

void CGPSManager::StopThreads() {
    std::unique_lock lock(m_mutex);
    for (Slot& slot : m_slots)
        slot.Free();
    m_stopUpdates.Set();
    Thread updateThread = std::move(m_updateThread);
    lock.unlock();

    m_listenerThreads.WaitForAll();
}

DWORD CGPSManager::UpdateInterval() const {
    const std::lock_guard lock(m_mutex);
    return m_updateInterval;
}

void CGPSManager::StopUpdatesIfUnheard() {
    std::unique_lock lock(m_mutex);
    if (HasListeners() || !m_updateThread)
        return;
    Log(u"[A:GEO_SER][GPS] RemoveGPSListener,setevent(%d).", Mode());
    m_stopUpdates.Set();
    Thread updateThread = std::move(m_updateThread);
    lock.unlock();

    if (!updateThread.Join(kUpdateThreadTimeout)) {
        Log(u"[A:GEO_SER][GPS] Force Close GPS Update Thread(%d).", Mode());
        AbandonThread(updateThread);
    }
    Log(u"[A:GEO_SER][GPS] Close GPS Update Thread(%d).", Mode());
}

void CGPSManager::fnUpdateThread(const Event& stop) {
    do {
        if (!ReadPosition())
            continue;
        const std::lock_guard lock(m_mutex);
        // A thread that was told to stop while it read has nothing to say to listeners that have come since.
        if (!m_updateThread.IsCurrent())
            return;
        for (const Slot& slot : m_slots)
            if (slot.listener)
                slot.newPosition.Set();
    } while (!stop.Wait(UpdateInterval()));
}

void CGPSManager::fnListenerThread(Slot& slot, const Event& newPosition) {
    const DWORD threadId = GetCurrentThreadId();
    while (newPosition.Wait()) {
        std::unique_lock lock(m_mutex);
        if (slot.threadId != threadId)
            break;
        GPS_ListenerInterface& listener = *slot.listener;
        const UPDATE_TIME mode = slot.mode;
        const GPS_POSITION fix = m_cachedFix;
        lock.unlock();

        listener.OnUpdateLongiLati(fix);

        if (mode == CVelmoGeoService::UPDATE_TIME_ONCE) {
            lock.lock();
            if (slot.threadId == threadId)
                slot.Free();
            return;
        }
        Log(u"[A:GEO_SER][GPS] fnListenerThread(%d) Running(%d).", threadId, Mode());
    }
    Log(u"[A:GEO_SER][GPS] fnListenerThread(%d) will terminated(%d).", threadId, Mode());
}

CGPSManager::Slot* CGPSManager::FindSlot(const GPS_ListenerInterface* listener) {
    const auto slot = std::ranges::find(m_slots, listener, &Slot::listener);
    return slot == m_slots.end() ? nullptr : &*slot;
}

bool CGPSManager::HasListeners() const {
    return std::ranges::any_of(m_slots, [](const Slot& slot) { return slot.listener != nullptr; });
}

void CGPSManager::ChooseInterval(GpsMode mode) {
    if (mode == GpsMode::Plain)
        m_updateInterval = kPlainInterval;
    else if (const auto wanted = ReadSetting(u"GPSStrenthUpdateDuration"))
        m_updateInterval = std::clamp(*wanted, kShortestInterval, kLongestInterval);
}

bool CGPSManager::StartUpdates() {
    // A fresh event: the thread before this one may not have seen its own yet.
    m_stopUpdates = Event();
    m_updateThread = Thread([self = shared_from_this(), stop = m_stopUpdates] { self->fnUpdateThread(stop); });
    return bool(m_updateThread);
}
