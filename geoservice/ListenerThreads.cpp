#include "geoservice/ListenerThreads.h"

#include <algorithm>
#include <vector>

#include "platform/base/Libraries.h"

namespace {

/// The event by which the calling thread, if it serves a listener, shows that it is waiting for others.
thread_local const Event* t_ownWaiting = nullptr;

}  // namespace

ListenerThreads::~ListenerThreads() {
    WaitForAll();
    // Threads are left only when a listener has their owner destroyed from inside its own call.
    for (Entry& entry : m_entries)
        AbandonThread(entry.thread);
}

DWORD ListenerThreads::Start(const void* listener, std::function<void()> body) {
    const std::lock_guard lock(m_mutex);
    JoinFinished();

    Progress progress;
    Thread thread([progress, body = std::move(body)] {
        t_ownWaiting = &progress.waiting;
        body();
        t_ownWaiting = nullptr;
        progress.done.Set();
    });
    if (thread) {
        progress.threadId = thread.Id();
        m_entries.push_back({listener, progress, std::move(thread)});
    }
    return progress.threadId;
}

bool ListenerThreads::WaitFor(const void* listener, DWORD milliseconds) {
    return Wait([&](const Entry& entry) { return entry.listener == listener; }, milliseconds);
}

void ListenerThreads::WaitForAll() {
    Wait([](const Entry&) { return true; }, INFINITE);
}

bool ListenerThreads::Wait(const std::function<bool(const Entry&)>& wanted, DWORD milliseconds) {
    std::vector<Progress> awaited;
    std::unique_lock lock(m_mutex);
    for (const Entry& entry : m_entries)
        if (wanted(entry))
            awaited.push_back(entry.progress);
    lock.unlock();

    std::vector<DWORD> overdue;
    if (t_ownWaiting)
        t_ownWaiting->Set();
    for (const auto& [done, waiting, threadId] : awaited) {
        const bool inTime =
            t_ownWaiting ? WaitForMultipleObjects({done, waiting}, milliseconds).has_value() : done.Wait(milliseconds);
        if (!inTime)
            overdue.push_back(threadId);
    }
    if (t_ownWaiting)
        t_ownWaiting->Reset();

    lock.lock();
    for (const DWORD threadId : overdue)
        Abandon(threadId);
    JoinFinished();
    return overdue.empty();
}

void ListenerThreads::Abandon(DWORD threadId) {
    const auto entry = std::ranges::find(m_entries, threadId, [](const Entry& e) { return e.progress.threadId; });
    if (entry == m_entries.end())
        return;
    AbandonThread(entry->thread);
    m_entries.erase(entry);
}

void ListenerThreads::JoinFinished() {
    m_entries.remove_if([](const Entry& entry) { return entry.progress.done.Wait(0); });
}

void AbandonThread(Thread& thread) {
    PinLibrary(reinterpret_cast<const void*>(&AbandonThread));
    thread.Abandon();
}
