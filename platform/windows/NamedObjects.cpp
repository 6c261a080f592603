/*
 * Keeps named objects alive across processes by holding each name through a request and releasing
 * it when the last shared pointer to the hold goes. A named event has two halves: that hold, and a
 * local Event shared by the holders within this process. NamedEvent::Set signals both sides, while
 * SetLocalEvent touches the local half alone and makes no request.
 */
#include "platform/windows/NamedObjects.h"

#include <map>
#include <mutex>

#include "platform/base/Lasting.h"
#include "platform/windows/Membership.h"
#include "platform/windows/MessageQueue.h"

using namespace wire;

namespace {

/// Makes the request when the last copy of it goes.
std::shared_ptr<void> AskAtEnd(Packet request) {
    struct Due {
        Packet request;
        ~Due() { Ask(request); }
    };
    // Made empty and filled in place, because a temporary Due that already had the request would
    // send it from its own destructor.
    auto due = std::make_shared<Due>();
    due->request = std::move(request);
    return due;
}

/// Null on failure.
std::shared_ptr<void> HoldObject(ObjectKind kind, std::u16string_view name, bool& alreadyExisted) {
    const LRESULT result = Ask({.op = Op::Hold, .code = kind, .data = PackArray(name)});
    alreadyExisted = result == Existed;
    // A failed request answers 0, which is NotHeld. Created and Existed both count as a hold, so
    // each needs its own release.
    return result == NotHeld ? nullptr : AskAtEnd({.op = Op::Release, .code = kind, .data = PackArray(name)});
}

struct LocalEvents {
    std::mutex mutex;
    // Weak, so the map keeps no event alive. An expired entry stays and gets a fresh Event at the
    // next use of its name.
    std::map<std::u16string, std::weak_ptr<Event>> byName;
};

/// The one event behind all holders of the name in this process.
std::shared_ptr<Event> LocalEvent(std::u16string_view name) {
    auto& [mutex, events] = Lasting<LocalEvents>();
    const std::lock_guard lock(mutex);
    auto& known = events[std::u16string(name)];
    auto event = known.lock();
    if (!event)
        known = event = std::make_shared<Event>();
    return event;
}

}  // namespace

void wire::SetLocalEvent(std::u16string_view name) {
    LocalEvent(name)->Set();
}

NamedMutex::NamedMutex(std::u16string_view name) {
    m_hold = HoldObject(MutexObject, name, m_alreadyExisted);
}

struct NamedEvent::Shared {
    std::u16string name;
    std::shared_ptr<Event> event;
    std::shared_ptr<void> hold;
};

NamedEvent::NamedEvent(std::u16string_view name) {
    // The members are set up from left to right, so the local event is there before the hold can
    // bring signals for it.
    Shared shared{std::u16string(name), LocalEvent(name), HoldObject(EventObject, name, m_alreadyExisted)};
    if (shared.hold)
        m_shared = std::make_shared<Shared>(std::move(shared));
}

void NamedEvent::Set() const {
    // A waiter that wakes may reset this object.
    if (const auto shared = m_shared) {
        Ask({.op = Op::SetEvent, .data = PackArray(shared->name)});
        shared->event->Set();
    }
}

Event NamedEvent::Signal() const {
    return m_shared ? *m_shared->event : Event();
}

RegistryNotification RegistryNotifyWindow(const HKEY& root, std::u16string_view subKey, std::u16string_view name,
                                          HWND window, UINT message, DWORD userData) {
    Packet request = Packet::Of(Op::WatchRegistry, {window, message, 0, userData});
    request.data = PackTexts({root.path, std::u16string(subKey), std::u16string(name)});
    const auto watch = UINT(Ask(std::move(request)));
    // A watch number of 0 means failure. Any other number travels in the request that ends the
    // watch.
    return watch ? AskAtEnd({.op = Op::UnwatchRegistry, .code = watch}) : nullptr;
}
