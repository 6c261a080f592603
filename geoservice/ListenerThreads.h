#pragma once

#include <functional>
#include <list>
#include <mutex>

#include "platform/base/Threads.h"

/// The threads that call listeners. Whoever removes a listener first sees to it that no more are started for it, and
/// then waits here for those under way. Any thread may call, also one of these.
class ListenerThreads {
public:
    ListenerThreads() = default;
    ListenerThreads(const ListenerThreads&) = delete;
    ~ListenerThreads();

    /// The new thread's id.
    DWORD Start(const void* listener, std::function<void()> body);

    /// Waits for that listener's threads. A thread waits neither for itself nor, when it serves a listener, for one
    /// that is waiting here as well: two listeners may remove each other. False when one took too long and was
    /// abandoned.
    bool WaitFor(const void* listener, DWORD milliseconds = INFINITE);
    void WaitForAll();

private:
    struct Progress {
        Event done{Event::ManualReset};
        Event waiting{Event::ManualReset};
        DWORD threadId = 0;
    };
    struct Entry {
        const void* listener;
        Progress progress;
        Thread thread;
    };

    bool Wait(const std::function<bool(const Entry&)>& wanted, DWORD milliseconds);
    void Abandon(DWORD threadId);
    void JoinFinished();

    std::mutex m_mutex;
    std::list<Entry> m_entries;
};

/// Lets a thread run on by itself, and keeps this library loaded for it.
void AbandonThread(Thread& thread);
