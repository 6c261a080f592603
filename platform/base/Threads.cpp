#include "platform/base/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>

#include <sys/resource.h>
#include <unistd.h>

#include "platform/base/Errors.h"
#include "platform/base/Host.h"
#include "platform/base/Lasting.h"
#include "platform/base/Libraries.h"

namespace {

/// One lock for all events: a process has a handful of threads, and waiting for several events is then simple.
struct Signals {
    std::mutex mutex;
    std::condition_variable changed;
};

thread_local DWORD t_threadId = 0;

DWORD NextThreadId() {
    static std::atomic<DWORD> last = 0;
    return ++last;
}

constexpr int kNoLimit = -1;
std::atomic<int> g_startsLeft = kNoLimit;

bool MayStartThread() {
    int left = g_startsLeft.load();
    while (left != kNoLimit) {
        if (left == 0)
            return false;
        if (g_startsLeft.compare_exchange_weak(left, left - 1))
            return true;
    }
    return true;
}

}  // namespace

struct Event::State {
    Kind kind;
    bool isSet = false;
};

Event::Event(Kind kind) : m_state(std::make_shared<State>(State{kind})) {}

void Event::Set() const {
    Signals& signals = Lasting<Signals>();
    const std::scoped_lock lock(signals.mutex);
    m_state->isSet = true;
    signals.changed.notify_all();
}

void Event::Reset() const {
    const std::scoped_lock lock(Lasting<Signals>().mutex);
    m_state->isSet = false;
}

bool Event::Wait(DWORD milliseconds) const {
    return WaitForMultipleObjects({*this}, milliseconds).has_value();
}

std::optional<std::size_t> WaitForMultipleObjects(std::initializer_list<Event> events, DWORD milliseconds) {
    const Event* first = nullptr;
    const auto anyIsSet = [&] {
        first = std::ranges::find_if(events, [](const Event& event) { return event.m_state->isSet; });
        return first != events.end();
    };

    Signals& signals = Lasting<Signals>();
    std::unique_lock lock(signals.mutex);
    if (milliseconds == INFINITE)
        signals.changed.wait(lock, anyIsSet);
    else if (!signals.changed.wait_for(lock, host::RealDuration(milliseconds), anyIsSet))
        return std::nullopt;

    first->m_state->isSet = first->m_state->kind == Event::ManualReset;
    return first - events.begin();
}

void host::LimitThreadStarts(std::optional<int> count) {
    g_startsLeft = count.value_or(kNoLimit);
}

Thread::Thread(std::function<void()> body) : m_id(NextThreadId()) {
    auto run = [body = std::move(body), ended = m_ended, id = m_id]() mutable {
        t_threadId = id;
        LibraryEntry::TellAll(DLL_THREAD_ATTACH);
        std::exchange(body, nullptr)();
        LibraryEntry::TellAll(DLL_THREAD_DETACH);
        ended.Set();
    };
    try {
        if (MayStartThread())
            m_thread = std::thread(std::move(run));
    } catch (const std::system_error&) {
    }
    if (!m_thread.joinable()) {
        m_id = 0;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
}

Thread::Thread(Thread&& other) noexcept
    : m_thread(std::move(other.m_thread)), m_ended(other.m_ended), m_id(std::exchange(other.m_id, 0)) {}

Thread& Thread::operator=(Thread&& other) noexcept {
    Thread previous(std::move(other));
    std::swap(m_thread, previous.m_thread);
    std::swap(m_ended, previous.m_ended);
    std::swap(m_id, previous.m_id);
    return *this;
}

Thread::~Thread() {
    if (IsCurrent())
        Abandon();
    Join();
}

bool Thread::Join(DWORD milliseconds) {
    if (!m_thread.joinable())
        return true;
    if (!m_ended.Wait(milliseconds))
        return false;
    m_thread.join();
    m_id = 0;
    return true;
}

void Thread::Abandon() {
    if (m_thread.joinable())
        m_thread.detach();
    m_id = 0;
}

DWORD GetCurrentThreadId() {
    if (t_threadId == 0)
        t_threadId = NextThreadId();
    return t_threadId;
}

void SetThreadPriority(ThreadPriority priority) {
    // Each step above normal is one step less nice than the process was started with.
    static const int normal = getpriority(PRIO_PROCESS, getpid());
    setpriority(PRIO_PROCESS, gettid(), normal - (THREAD_PRIORITY_NORMAL - priority));
}
