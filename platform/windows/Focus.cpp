/*
 * Decides which window of this process gets the input that the phone addresses to a top-level
 * window. The state is in the shared window table: the active window, the focus inside each
 * top-level window, the window last told that it has the focus, and the pressed and captured
 * windows for the pen. Activation and focus calls first change the table, then let AnnounceFocus
 * work out the difference and send the messages.
 */
#include "platform/windows/Focus.h"

#include <ranges>

#include "platform/windows/WindowTable.h"

namespace wire {
namespace {

HWND FocusIn(const LocalWindow& topLevel) {
    return topLevel.focus ? topLevel.focus : topLevel.handle;
}

/// Tells the windows concerned when the focus is no longer where they last heard.
void AnnounceFocus() {
    HWND previous, next;
    {
        // The lock ends with this block, before any window procedure runs, because a handler may
        // call SetFocus or GetFocus, which lock the table themselves.
        const auto table = LockWindows();
        const LocalWindow* active = table->Find(table->active);
        next = active ? FocusIn(*active) : HWND{};
        previous = std::exchange(table->focused, next);
    }
    if (previous == next)
        return;
    CallProcedure({previous, WM_KILLFOCUS, next});
    // The WM_KILLFOCUS handler may have moved the focus again. That inner call has announced the
    // newer place, so WM_SETFOCUS for the older one must not follow.
    if (GetFocus() == next)
        CallProcedure({next, WM_SETFOCUS, previous});
}

HWND DeepestAt(WindowTable& table, HWND parent, POINT point) {
    const auto children = table.ChildrenOf(parent);
    // Later children are tried first, so they win where siblings overlap. A hidden or disabled
    // child is passed over, and the pen falls to what is behind it or to the parent.
    for (const HWND handle : children | std::views::reverse) {
        LocalWindow& child = *table.Find(handle);
        if (child.IsVisible() && child.enabled && table.ScreenRect(child).Contains(point))
            return DeepestAt(table, handle, point);
    }
    return parent;
}

std::optional<MSG> AimPen(WindowTable& table, MSG input) {
    const POINT point = PenPosition(input.lParam);
    if (input.message == WM_LBUTTONDOWN) {
        table.pressed = DeepestAt(table, input.hwnd, point);
        // A window whose handler opened a dialog before it let go of the pen must not keep that dialog's input.
        if (LocalWindow* holder = table.Find(table.captured); holder && table.TopLevel(*holder).handle != input.hwnd)
            table.captured = {};
    }
    // Capture comes first; otherwise moves and the lift stay with the window where the pen went
    // down, even outside its edges.
    LocalWindow* target = table.Find(table.Find(table.captured) ? table.captured : table.pressed);
    if (!target)
        return std::nullopt;
    const RECT place = table.ScreenRect(*target);
    // The position becomes relative to the target: a pen at (100, 80) over a window placed at (20,
    // 50) arrives as (80, 30).
    return MSG{target->handle, input.message, input.wParam, MAKELONG(point.x - place.left, point.y - place.top)};
}

}  // namespace

void DeliverActivation(const MSG& activation) {
    {
        const auto table = LockWindows();
        // A deactivation clears the entry only if it still names this window, so one that comes
        // late cannot undo the activation of another.
        if (activation.wParam == WA_ACTIVE)
            table->active = activation.hwnd;
        else if (table->active == activation.hwnd)
            table->active = {};
    }
    CallProcedure(activation);
    AnnounceFocus();
}

std::optional<MSG> AimInput(MSG input) {
    const auto table = LockWindows();
    const LocalWindow* topLevel = table->Find(input.hwnd);
    if (!topLevel)
        return std::nullopt;
    // The pen must be seen to lift, and the phone's order to close is not the user's input.
    if (!topLevel->enabled && input.message != WM_LBUTTONUP && input.message != WM_CLOSE)
        return std::nullopt;
    switch (input.message) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return AimPen(*table, input);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        input.hwnd = FocusIn(*topLevel);
        return input;
    default:
        return input;
    }
}

void TakeFocusFrom(HWND child) {
    WithWindow(child, [&](LocalWindow& window, WindowTable& table) {
        LocalWindow& top = table.TopLevel(window);
        // Walking up from the focus also finds the child when the focus is in one of its
        // descendants. An empty focus stands for the top-level window itself.
        for (auto* at = table.Find(top.focus); at && at->IsChild(); at = table.Find(at->info.owner)) {
            if (at == &window)
                top.focus = {};
        }
    });
    AnnounceFocus();
}

}  // namespace wire

using namespace wire;

HWND SetFocus(HWND window) {
    const HWND previous = GetFocus();
    // A null window still needs a top-level window to change, so the present focus leads to it.
    WithWindow(window ? window : previous, [&](LocalWindow& found, WindowTable& table) {
        table.TopLevel(found).focus = found.IsChild() ? window : HWND{};
    });
    AnnounceFocus();
    return previous;
}

HWND GetFocus() {
    return LockWindows()->focused;
}

void SetCapture(HWND window) {
    LockWindows()->captured = window;
}

void ReleaseCapture() {
    SetCapture({});
}
