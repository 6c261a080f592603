// Which windows show, and in what order.

#include "platform/base/Text.h"
#include "platform/windows/Focus.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowTable.h"
#include "platform/windows/Windows.h"

using namespace wire;

namespace {

/// For a request that may change the foreground.
bool Rearrange(Packet request) {
    const bool done = Ask(std::move(request));
    // Served whether or not the request succeeded, and before the caller goes on; the result is
    // still the request's own.
    MessageQueue::OfThisThread().ServeActivations();
    return done;
}

void SetVisible(LocalWindow& window, WindowTable& table, bool visible) {
    if (window.IsVisible() == visible)
        return;
    // The early return above makes this flip safe: here the bit is known to differ from what is
    // wanted.
    window.info.style ^= WS_VISIBLE;
    if (visible) {
        table.Invalidate(window, window.Client(), true);
    } else if (LocalWindow* parent = table.Find(window.info.owner); parent && window.IsChild()) {
        window.hasDrawn = false;
        // A child's place is already in its parent's coordinates, so it serves unchanged as the
        // area that the parent has to publish and repaint.
        table.MarkChanged(*parent, window.info.place);
        table.Invalidate(*parent, window.info.place, true);
    }
}

HWND After(HWND window, const std::vector<HWND>& windows) {
    const auto found = std::ranges::find(windows, window);
    // With three windows the distance to the end is 3, 2 or 1, and 0 for a window that is not
    // listed. Only above 1 does another follow, so the last window and an unknown one both give a
    // null handle.
    return windows.end() - found > 1 ? found[1] : HWND{};
}

}  // namespace

bool ShowWindow(HWND window, ShowCommand command) {
    // Minimizing leaves WS_VISIBLE as it is. The lock is released when WithWindow returns, before
    // the phone is asked for anything below.
    if (command != SW_MINIMIZE)
        WithWindow(window, [&](auto& found, auto& table) { SetVisible(found, table, command != SW_HIDE); });
    // A window that this process does not know also counts as no local child, so its request goes
    // out too.
    if (!IsLocalChild(window))
        return Rearrange({.op = Op::Show, .window = window, .code = command});
    if (command == SW_HIDE)
        TakeFocusFrom(window);
    return true;
}

bool SetWindowPos(HWND window, ZOrder) {
    return Rearrange({.op = Op::SendToBack, .window = window});
}

bool SetForegroundWindow(HWND window) {
    return Rearrange({.op = Op::SetForeground, .window = window});
}

HWND GetForegroundWindow() {
    return HWND(Ask({.op = Op::GetForeground}));
}

std::vector<HWND> EnumWindows() {
    return UnpackArray<HWND>(Call({.op = Op::ListWindows}).data);
}

HWND FindWindowW(LPCWSTR className, LPCWSTR title) {
    for (const HWND window : EnumWindows()) {
        // A null name or title matches every window, so with both null the first window listed is
        // found.
        if ((!className || EqualNoCase(GetClassNameW(window), className)) &&
            (!title || EqualNoCase(GetWindowTextW(window), title)))
            return window;
    }
    return {};
}

HWND WindowFromPoint(POINT screenPoint) {
    return HWND(Ask({.op = Op::WindowAt, .data = Pack(screenPoint)}));
}

HWND GetWindow(HWND window, WindowRelation relation) {
    const bool isChild = IsLocalChild(window);
    if (relation == GW_OWNER)
        return isChild ? HWND{} : GetParent(window);
    if (relation == GW_HWNDNEXT && !isChild)
        return After(window, EnumWindows());

    const HWND parent = relation == GW_CHILD ? window : GetParent(window);
    // The lock lasts for this statement only; what follows works on a list of handles taken under
    // it.
    const auto children = LockWindows()->ChildrenOf(parent);
    if (relation == GW_HWNDNEXT)
        return After(window, children);
    return children.empty() ? HWND{} : children.front();
}
