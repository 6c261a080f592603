/*
 * Closes the open programs one after another, the frontmost first, by sending WM_CLOSE to their
 * windows, and kills one that is still open at its deadline. Nothing blocks: each Advance asks at
 * most one window and returns true while a program is left, so it has to be called repeatedly.
 */
#include "phone/Shutdown.h"

#include "platform/base/Debug.h"

using namespace wire;

namespace {

/// Real time: a sped-up clock does not make a program's last writes any quicker.
constexpr std::chrono::seconds kTimeToClose(8);

}  // namespace

bool Shutdown::Advance() {
    if (m_closing && IsOpen(*m_closing) && Clock::now() >= m_deadline) {
        NKDbgPrintfW(u"phone: %s does not close and is killed\n", m_members.at(*m_closing).name);
        m_outside.Kill(*m_closing);
        // A killed process can stay in m_members for a while. This makes IsOpen false at once, so
        // the next program gets its turn.
        m_killed.insert(*m_closing);
    }
    if (!m_closing || !IsOpen(*m_closing)) {
        m_closing = NextProgram();
        m_asked.clear();
        m_deadline = Clock::now() + kTimeToClose;
    }
    if (m_closing)
        CloseNextWindow(*m_closing);
    return m_closing.has_value();
}

bool Shutdown::IsOpen(ProcessId process) const {
    const auto member = m_members.find(process);
    return member != m_members.end() && member->second.role == Program && !m_killed.contains(process);
}

std::optional<ProcessId> Shutdown::NextProgram() {
    if (const auto* front = m_desktop.Frontmost([&](auto& window) { return IsOpen(window.client.process); }))
        return front->client.process;
    const auto windowless = std::ranges::find_if(m_members, [&](const auto& entry) { return IsOpen(entry.first); });
    return windowless == m_members.end() ? std::nullopt : std::optional(windowless->first);
}

void Shutdown::CloseNextWindow(ProcessId process) {
    const auto isOwn = [&](const TopWindow& window) {
        return window.client.process == process && window.CanBeActive();
    };
    const TopWindow* next = m_desktop.Frontmost([&](auto& window) { return isOwn(window) && window.IsVisible(); });
    // Hidden helper windows go with the main one. Only a program that shows none is asked through them.
    if (!next && m_asked.empty())
        next = m_desktop.Frontmost(isOwn);
    // Each window is asked once. While it stays frontmost nothing more is sent; another that comes
    // up in front of it is asked in turn.
    if (next && m_asked.insert(next->handle).second)
        m_desktop.SendInput(*next, WM_CLOSE);
}
