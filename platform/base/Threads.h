#pragma once

// Threads and events. Locks that stay inside a process are the standard library's.

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>

#include "platform/base/Types.h"

inline constexpr DWORD INFINITE = 0xFFFFFFFF;

/// A handle to an event of this process: copies name the same event, which lives as long as any of them.
class Event {
public:
    enum Kind { AutoReset, ManualReset };

    explicit Event(Kind kind = AutoReset);

    void Set() const;
    void Reset() const;

    /// False on time-out.
    bool Wait(DWORD milliseconds = INFINITE) const;

private:
    friend std::optional<std::size_t> WaitForMultipleObjects(std::initializer_list<Event>, DWORD);

    struct State;
    std::shared_ptr<State> m_state;
};

/// The index of the first event that is set, or nothing on time-out.
std::optional<std::size_t> WaitForMultipleObjects(std::initializer_list<Event> events, DWORD milliseconds = INFINITE);

/// A thread that is joined when its object goes, unless it was abandoned.
class Thread {
public:
    Thread() = default;

    /// The object is empty when the thread could not be started.
    explicit Thread(std::function<void()> body);

    Thread(Thread&& other) noexcept;
    Thread& operator=(Thread&& other) noexcept;
    ~Thread();

    explicit operator bool() const { return m_thread.joinable(); }
    DWORD Id() const { return m_id; }
    bool IsCurrent() const { return m_thread.get_id() == std::this_thread::get_id(); }

    /// True when the thread has ended, which leaves the object empty; false on time-out.
    bool Join(DWORD milliseconds = INFINITE);

    /// Lets the thread run on by itself. Its body must own all that it touches.
    void Abandon();

private:
    std::thread m_thread;
    Event m_ended{Event::ManualReset};
    DWORD m_id = 0;
};

/// Unique in this process, and never 0.
DWORD GetCurrentThreadId();

enum ThreadPriority { THREAD_PRIORITY_HIGHEST = 1, THREAD_PRIORITY_ABOVE_NORMAL = 2, THREAD_PRIORITY_NORMAL = 3 };

/// For the calling thread. A wish, which the host grants only to users who may raise priorities.
void SetThreadPriority(ThreadPriority priority);
