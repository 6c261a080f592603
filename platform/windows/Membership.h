#pragma once

#include <atomic>
#include <memory>

#include "platform/windows/Connection.h"
#include "platform/windows/SharedMemory.h"

namespace wire {

/// This process's place on the phone. A thread of its own hears of named events, and of the phone's end.
class Membership {
public:
    /// For a program, whose life is bound to this phone from now on. False when there is none.
    static bool JoinAsProgram();

    /// Any other process joins here, and again when another phone has started. Null while there is none.
    static std::shared_ptr<Membership> Current();

    Membership(Connection lifeline, std::shared_ptr<ScreenMemory> screen, Role role)
        : m_lifeline(std::move(lifeline)), m_screen(std::move(screen)), m_role(role) {}

    const std::shared_ptr<ScreenMemory>& Screen() const { return m_screen; }

private:
    static std::shared_ptr<Membership> Join(Role role);
    void Listen();

    Connection m_lifeline;
    const std::shared_ptr<ScreenMemory> m_screen;
    const Role m_role;
    std::atomic<bool> m_phoneIsGone = false;
};

/// Sets this process's side of a named event, if it holds one.
void SetLocalEvent(std::u16string_view name);

}  // namespace wire
