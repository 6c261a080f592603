/*
 * Ties the process to a phone: Join opens the lifeline, maps the screen from the reply and starts
 * a thread that listens until the phone goes. Callers of Join hold the mutex in Latest, so two
 * threads cannot join at once.
 */
#include "platform/windows/Membership.h"

#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/base/Lasting.h"
#include "platform/base/Processes.h"
#include "platform/windows/WindowTable.h"

namespace wire {
namespace {

/// How long a program may take to leave its message loop after the phone has gone.
constexpr std::chrono::seconds kTimeToEnd(5);

struct Latest {
    std::mutex mutex;
    std::shared_ptr<Membership> membership;
};

std::u16string ProgramFileName() {
    const std::u16string path = GetModuleFileNameW();
    // Without a backslash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole
    // name.
    return path.substr(path.rfind(u'\\') + 1);
}

}  // namespace

bool Membership::JoinAsProgram() {
    const std::lock_guard lock(Lasting<Latest>().mutex);
    return Join(Program) != nullptr;
}

std::shared_ptr<Membership> Membership::Current() {
    auto& [mutex, latest] = Lasting<Latest>();
    const std::lock_guard lock(mutex);
    if (latest && !latest->m_phoneIsGone)
        return latest;
    // A program that has lost its phone gets null from then on; a guest tries to join anew.
    return latest && latest->m_role == Program ? nullptr : Join(Guest);
}

std::shared_ptr<Membership> Membership::Join(Role role) {
    Connection lifeline = Connection::ToPhone();
    if (!lifeline.IsOpen())
        return nullptr;
    lifeline.Send({.op = Op::Join, .serial = 1, .code = role, .data = PackArray(ProgramFileName())});
    const auto reply = lifeline.ReceiveBefore(kNever);
    auto screen = reply ? Map<ScreenMemory>(reply->file) : nullptr;
    if (!screen)
        return nullptr;

    // The handles that an earlier phone gave out mean nothing to this one.
    LockWindows()->Clear();
    auto membership = std::make_shared<Membership>(std::move(lifeline), std::move(screen), role);
    // The thread holds its own reference, so the object outlives its replacement in Latest until
    // Listen returns.
    std::thread(&Membership::Listen, membership).detach();
    return Lasting<Latest>().membership = membership;
}

void Membership::Listen() {
    while (const auto notice = m_lifeline.ReceiveBefore(kNever))
        SetLocalEvent(UnpackText(notice->data));
    m_phoneIsGone = true;
    if (m_role == Program) {
        // The main thread may still leave its message loop and exit normally in this time; after
        // it the process is ended without running destructors.
        std::this_thread::sleep_for(kTimeToEnd);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace wire
