#pragma once

#include <set>

#include "phone/Desktop.h"
#include "phone/Members.h"
#include "platform/windows/Connection.h"

/// Closes the programs one after the other, the frontmost first, and each of them window by window.
class Shutdown {
public:
    Shutdown(Desktop& desktop, const Members& members, Outside& outside)
        : m_desktop(desktop), m_members(members), m_outside(outside) {}

    /// Takes the next step, if one is due. False when no program is left.
    bool Advance();

    /// When the program that is closing is given up.
    wire::Clock::time_point Deadline() const { return m_deadline; }

private:
    bool IsOpen(ProcessId process) const;
    std::optional<ProcessId> NextProgram();
    void CloseNextWindow(ProcessId process);

    Desktop& m_desktop;
    const Members& m_members;
    Outside& m_outside;

    std::optional<ProcessId> m_closing;
    wire::Clock::time_point m_deadline = wire::kNever;
    std::set<HWND> m_asked;
    std::set<ProcessId> m_killed;
};
