#pragma once

#include <map>
#include <mutex>

#include "platform/windows/FramePacer.h"
#include "platform/windows/SharedMemory.h"
#include "platform/windows/Windows.h"

namespace wire {

class MessageQueue;

struct Timer {
    Clock::duration period;
    Clock::time_point due;
};

/// A window of this process.
struct LocalWindow {
    HWND handle{};
    WindowInfo info;  ///< for a child, the owner is its parent and the place is in the parent
    std::shared_ptr<MessageQueue> queue;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    std::intptr_t userData = 0;
    std::intptr_t id = 0;
    bool enabled = true;
    bool isGoing = false;
    std::map<UINT, Timer> timers;

    /// Each window draws on pixels of its own, made when they are first needed.
    std::shared_ptr<Frame> canvas;
    bool hasDrawn = false;
    RECT invalid{};
    bool needsErase = false;
    bool paintWasOffered = false;
    FramePacer pacer;

    // Of a top-level window only
    std::shared_ptr<SharedPicture> picture;  ///< what the phone sees: its canvas with its children's on top
    RECT unpublished{};
    HWND focus{};  ///< the child that has the focus while this is active, if any

    bool IsChild() const { return info.style & WS_CHILD; }
    bool IsVisible() const { return info.style & WS_VISIBLE; }
    RECT Client() const { return RECT::At(0, 0, info.place.Width(), info.place.Height()); }
};

/// The windows of this process. No window procedure is called, and nothing is asked of the phone, while it is locked.
class WindowTable {
public:
    void Add(LocalWindow window);
    void Remove(HWND window) { m_windows.erase(window); }
    void RemoveThoseOf(const MessageQueue& queue);
    void Clear() { m_windows.clear(); }

    LocalWindow* Find(HWND window);
    LocalWindow& TopLevel(LocalWindow& window);

    /// Oldest first, which for children is from the back to the front.
    std::vector<HWND> ChildrenOf(HWND parent) const;
    std::vector<HWND> OwnedBy(HWND owner) const;

    /// Whether the window and all its parents are visible.
    bool IsShowing(LocalWindow& window);
    RECT ScreenRect(LocalWindow& window);

    /// With the children under that area.
    void Invalidate(LocalWindow& window, const RECT& area, bool erase);
    void Expose(HWND window);

    /// Notes that this area of the window looks different now.
    void MarkChanged(LocalWindow& window, const RECT& area);

    void OfferPaintsAgain(const MessageQueue& queue);
    std::optional<MSG> TakePaintOrTimer(const MessageQueue& queue);

    /// When TakePaintOrTimer will next have something.
    Clock::time_point NextDue(const MessageQueue& queue);

    HWND active{};   ///< the top-level window that last heard that it is the foreground
    HWND focused{};  ///< the window that last heard that it has the focus
    HWND pressed{};  ///< where the pen came down
    HWND captured{};

private:
    bool AwaitsPaint(LocalWindow& window);

    std::map<HWND, LocalWindow> m_windows;
};

class LockedWindows {
public:
    LockedWindows(std::mutex& mutex, WindowTable& table) : m_lock(mutex), m_table(table) {}

    WindowTable* operator->() const { return &m_table; }
    WindowTable& operator*() const { return m_table; }

private:
    std::lock_guard<std::mutex> m_lock;
    WindowTable& m_table;
};

LockedWindows LockWindows();

/// Reads or changes a window of this process under the lock. Nothing, or false, when there is no such window.
template <typename Use>
auto WithWindow(HWND handle, const Use& use) {
    using Result = std::invoke_result_t<Use, LocalWindow&, WindowTable&>;
    const auto table = LockWindows();
    LocalWindow* window = table->Find(handle);
    if constexpr (std::is_void_v<Result>) {
        if (window)
            use(*window, *table);
        return window != nullptr;
    } else {
        return window ? std::optional<Result>(use(*window, *table)) : std::nullopt;
    }
}

bool IsLocalChild(HWND window);

/// Calls the window's procedure on this thread. 0 when this process has no such window.
LRESULT CallProcedure(const MSG& message);

}  // namespace wire
