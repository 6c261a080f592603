/*
 * Keeps this process's windows in one table behind one mutex and works out from it what a message
 * queue has to do next. Invalidating a window records the area and wakes its queue;
 * TakePaintOrTimer turns such areas and due timers into messages, and NextDue tells when it will
 * have one. Areas are in a window's own coordinates, so they are shifted on the way down to
 * children or up to the top-level window. The table's methods take no lock, so a caller holds
 * LockWindows around them.
 */
#include "platform/windows/WindowTable.h"

#include <ranges>

#include "platform/base/Lasting.h"
#include "platform/windows/MessageQueue.h"

namespace wire {

LockedWindows LockWindows() {
    auto& [mutex, table] = Lasting<std::pair<std::mutex, WindowTable>>();
    // The braces build the result in place for the caller, which the lock guard inside needs, as
    // it can be neither copied nor moved.
    return {mutex, table};
}

bool IsLocalChild(HWND window) {
    return WithWindow(window, [](auto& found, auto&) { return found.IsChild(); }).value_or(false);
}

LRESULT CallProcedure(const MSG& message) {
    // Only the procedure's address is fetched under the lock. The call comes after its release,
    // since a procedure that used the table would otherwise block on a mutex that its own thread
    // holds.
    const auto procedure = WithWindow(message.hwnd, [](auto& window, auto&) { return window.procedure; });
    return procedure && *procedure ? (*procedure)(message.hwnd, message.message, message.wParam, message.lParam) : 0;
}

void WindowTable::Add(LocalWindow window) {
    m_windows.emplace(window.handle, std::move(window));
}

void WindowTable::RemoveThoseOf(const MessageQueue& queue) {
    std::erase_if(m_windows, [&](const auto& entry) { return entry.second.queue.get() == &queue; });
}

LocalWindow* WindowTable::Find(HWND window) {
    const auto found = m_windows.find(window);
    return found == m_windows.end() ? nullptr : &found->second;
}

LocalWindow& WindowTable::TopLevel(LocalWindow& window) {
    // A child whose parent is no longer in the table counts as its own top level, so there is
    // always a window to return.
    LocalWindow* parent = window.IsChild() ? Find(window.info.owner) : nullptr;
    return parent ? TopLevel(*parent) : window;
}

std::vector<HWND> WindowTable::ChildrenOf(HWND parent) const {
    auto children = OwnedBy(parent);
    std::erase_if(children, [&](HWND window) { return !m_windows.at(window).IsChild(); });
    return children;
}

std::vector<HWND> WindowTable::OwnedBy(HWND owner) const {
    std::vector<HWND> owned;
    for (const auto& [handle, window] : m_windows) {
        if (window.info.owner == owner)
            owned.push_back(handle);
    }
    return owned;
}

bool WindowTable::IsShowing(LocalWindow& window) {
    LocalWindow* parent = window.IsChild() ? Find(window.info.owner) : nullptr;
    return window.IsVisible() && (!parent || IsShowing(*parent));
}

RECT WindowTable::ScreenRect(LocalWindow& window) {
    LocalWindow* parent = window.IsChild() ? Find(window.info.owner) : nullptr;
    const RECT around = parent ? ScreenRect(*parent) : RECT{};
    // A child placed at (5, 5) in a window at (10, 20) comes out at (15, 25).
    return window.info.place.Moved(around.left, around.top);
}

void WindowTable::Invalidate(LocalWindow& window, const RECT& area, bool erase) {
    const RECT inside = Intersection(area, window.Client());
    if (inside.IsEmpty())
        return;
    window.invalid = Union(window.invalid, inside);
    // Once asked for, erasing stays asked for, even if a later call passes false.
    window.needsErase |= erase;
    window.paintWasOffered = false;
    window.queue->Wake();
    for (const HWND handle : ChildrenOf(window.handle)) {
        LocalWindow& child = m_windows.at(handle);
        // An area that starts at (30, 40) starts at (10, 10) for a child placed at (20, 30). The
        // call clips it to the child and ends there if nothing is left.
        Invalidate(child, inside.Moved(-child.info.place.left, -child.info.place.top), erase);
    }
}

void WindowTable::Expose(HWND handle) {
    if (LocalWindow* window = Find(handle)) {
        window->info.style |= WS_VISIBLE;
        Invalidate(*window, window->Client(), true);
    }
}

void WindowTable::MarkChanged(LocalWindow& window, const RECT& area) {
    LocalWindow& top = TopLevel(window);
    const RECT place = ScreenRect(window).Moved(-top.info.place.left, -top.info.place.top);
    top.unpublished = Union(top.unpublished, area.Moved(place.left, place.top));
}

bool WindowTable::AwaitsPaint(LocalWindow& window) {
    return !window.invalid.IsEmpty() && !window.paintWasOffered && IsShowing(window);
}

void WindowTable::OfferPaintsAgain(const MessageQueue& queue) {
    for (LocalWindow& window : m_windows | std::views::values) {
        if (window.queue.get() == &queue)
            window.paintWasOffered = false;
    }
}

std::optional<MSG> WindowTable::TakePaintOrTimer(const MessageQueue& queue) {
    const auto now = Clock::now();
    Timer* oldest = nullptr;
    std::optional<MSG> tick;
    for (auto& [handle, window] : m_windows) {
        if (window.queue.get() != &queue)
            continue;
        // A paint goes ahead of a tick already found in this loop. That timer's due time has not
        // been moved yet, so a later call finds it again.
        if (AwaitsPaint(window) && window.pacer.NextFrame() <= now) {
            window.paintWasOffered = true;
            return MSG{handle, WM_PAINT};
        }
        for (auto& [id, timer] : window.timers) {
            if (timer.due <= now && (!oldest || timer.due < oldest->due)) {
                oldest = &timer;
                tick = {handle, WM_TIMER, id};
            }
        }
    }
    if (oldest)
        oldest->due = now + oldest->period;
    return tick;
}

Clock::time_point WindowTable::NextDue(const MessageQueue& queue) {
    auto due = kNever;
    for (LocalWindow& window : m_windows | std::views::values) {
        if (window.queue.get() != &queue)
            continue;
        // The same conditions as in TakePaintOrTimer must hold here, or the time given would not
        // match what that has to offer.
        if (AwaitsPaint(window))
            due = std::min(due, window.pacer.NextFrame());
        for (const Timer& timer : window.timers | std::views::values)
            due = std::min(due, timer.due);
    }
    return due;
}

}  // namespace wire
