/*
 * Keeps the top-level windows in one list from front to back and tells their programs what a
 * change means for them. Owner links join windows into families that move as a block. Activate
 * alone changes the foreground, and ExposeUncovered compares what was in view with what is now, so
 * it has to run after the order, places and visibility are settled. The foreground is kept as a
 * handle, which simply is not found once its window is gone.
 */
#include "phone/Desktop.h"

#include <ranges>

using namespace wire;

namespace {

constexpr std::size_t kMaxWindows = 1024;

}  // namespace

// Adds before it returns, so the first handle is 0x10002 and null is not given out at the start.
HWND Desktop::NewHandle() {
    return HWND(m_lastHandle += 2);
}

TopWindow* Desktop::Add(const Client& client, WindowInfo info, std::shared_ptr<SharedPicture> picture) {
    // The owner must exist because the walks up the owner links use the result of Find unchecked.
    if (m_windows.size() >= kMaxWindows || (info.owner && !Find(info.owner)))
        return nullptr;
    // Visibility comes only through Show, which also settles order and foreground.
    info.style &= ~WS_VISIBLE;
    m_windows.push_front(
        {.handle = NewHandle(), .client = client, .info = std::move(info), .picture = std::move(picture)});
    return &m_windows.front();
}

void Desktop::Remove(const Filter& which) {
    const TopWindow* foreground = Foreground();
    // Read now, because `foreground` may point to a removed window afterwards and can then only be
    // tested for null.
    const HWND owner = foreground ? foreground->info.owner : HWND{};
    if (m_windows.remove_if(which) == 0)
        return;
    for (TopWindow& window : m_windows) {
        // A window that loses its owner becomes the root of its own family. This keeps the rule
        // that a set owner can be found.
        if (!Find(window.info.owner))
            window.info.owner = {};
    }
    if (foreground && !Foreground())
        PassForegroundOn(owner);
    ExposeUncovered();
}

TopWindow* Desktop::Find(HWND handle) {
    const auto found = std::ranges::find(m_windows, handle, &TopWindow::handle);
    return found == m_windows.end() ? nullptr : &*found;
}

TopWindow* Desktop::Frontmost(const Filter& which) {
    const auto found = std::ranges::find_if(m_windows, which);
    return found == m_windows.end() ? nullptr : &*found;
}

std::vector<HWND> Desktop::Handles() const {
    const auto handles = m_windows | std::views::transform(&TopWindow::handle);
    return {handles.begin(), handles.end()};
}

void Desktop::Show(TopWindow& window, ShowCommand command) {
    if (command == SW_HIDE) {
        window.info.style &= ~WS_VISIBLE;
        // Without this the old picture would be on the screen again as soon as the window is
        // shown.
        window.pixels = nullptr;
    } else if (command == SW_MINIMIZE) {
        // Marking the root is enough to take the whole family off the screen, since IsShown asks
        // the root.
        RootOf(window).minimized = true;
        return SendToBack(window);
    } else if (!window.CanBeActive()) {
        window.info.style |= WS_VISIBLE;
        // Bars and menus come forward without their owner and without becoming the foreground.
        MoveFamily(window.handle, ToFront);
    } else if (command == SW_SHOWNA) {
        window.info.style |= WS_VISIBLE;
    } else {
        BringToFront(window, TheWindow);
    }
    // Hiding may have taken the foreground itself or left it unfit; its owner's family has the
    // first claim.
    if (TopWindow* foreground = Foreground(); foreground && !IsShown(*foreground))
        PassForegroundOn(foreground->info.owner);
    ExposeUncovered();
}

void Desktop::SendToBack(TopWindow& window) {
    const HWND root = RootOf(window).handle;
    // Moved before the foreground is passed on, so that the search from the front meets other
    // families first.
    MoveFamily(root, ToBack);
    if (const TopWindow* foreground = Foreground(); foreground && BelongsTo(*foreground, root))
        PassForegroundOn({});
    ExposeUncovered();
}

void Desktop::Move(TopWindow& window, const RECT& place) {
    window.info.place = place;
    ExposeUncovered();
}

bool Desktop::BringToFront(TopWindow& window, Preference preference) {
    if (!window.CanBeActive())
        return false;
    window.info.style |= WS_VISIBLE;
    RootOf(window).minimized = false;
    Raise(window);
    // A disabled window cannot take the foreground, so it goes to the frontmost shown window of
    // its family.
    Activate(preference == ItsDialog || !window.enabled ? FrontmostInFamily(window.handle) : &window);
    ExposeUncovered();
    return true;
}

TopWindow* Desktop::TitleOwner() {
    TopWindow* window = Foreground();
    // An owned popup, such as a dialog, leaves the title bar to its owner; the walk stops at the
    // first window that is no popup or has no owner.
    while (window && (window->info.style & WS_POPUP) && window->info.owner)
        window = Find(window->info.owner);
    return window;
}

bool Desktop::IsTitleBarShown() {
    const TopWindow* owner = TitleOwner();
    return !owner || !owner->hidesTitleBar;
}

TopWindow* Desktop::DisplayedBar() {
    return Frontmost([&](const TopWindow& window) {
        // Without the test of m_foreground, a bar that has no owner would match when there is no
        // foreground.
        return window.IsBar() && window.IsVisible() && m_foreground && window.info.owner == m_foreground;
    });
}

TopWindow* Desktop::OpenMenu() {
    const auto layers = Layers();
    return !layers.empty() && layers.back()->IsMenu() ? layers.back() : nullptr;
}

std::vector<TopWindow*> Desktop::Layers() {
    std::vector<TopWindow*> layers;
    // The list runs from front to back and the layers from back to front, hence the reversal. Bars
    // and menus are added later, so they lie above the windows wherever they stand in the list.
    for (TopWindow& window : m_windows | std::views::reverse) {
        if (window.CanBeActive() && IsShown(window))
            layers.push_back(&window);
    }
    if (TopWindow* bar = DisplayedBar())
        layers.push_back(bar);
    // A program that hangs with its menu open must not keep the input from the one that comes to the front.
    const TopWindow* foreground = Foreground();
    for (TopWindow& window : m_windows | std::views::reverse) {
        if (window.IsMenu() && IsShown(window) && (!foreground || foreground->client.process == window.client.process))
            layers.push_back(&window);
    }
    return layers;
}

RECT Desktop::AreaOf(const TopWindow& window) {
    // Hiding the title bar counts only while the foreground's title owner hides it too; otherwise
    // a full-screen window at the back is cut to the work area.
    const bool mayCoverBars = !window.CanBeActive() || (window.hidesTitleBar && !IsTitleBarShown());
    return Intersection(window.info.place, mayCoverBars ? kScreen : kWorkArea);
}

TopWindow* Desktop::LayerAt(POINT point) {
    const auto layers = Layers();
    const auto found =
        std::find_if(layers.rbegin(), layers.rend(), [&](auto* l) { return AreaOf(*l).Contains(point); });
    return found == layers.rend() ? nullptr : *found;
}

void Desktop::SendInput(const TopWindow& window, UINT message, WPARAM wParam, LPARAM lParam) {
    m_outside.Send(window.client, Packet::Of(Op::Input, {window.handle, message, wParam, lParam}));
}

TopWindow& Desktop::RootOf(TopWindow& window) {
    TopWindow* root = &window;
    while (root->info.owner)
        root = Find(root->info.owner);
    return *root;
}

// A window belongs to itself. A null owner matches nothing, which is why FrontmostInFamily tests
// for it first.
bool Desktop::BelongsTo(const TopWindow& window, HWND owner) {
    const TopWindow* member = &window;
    while (member->handle != owner && member->info.owner)
        member = Find(member->info.owner);
    return member->handle == owner;
}

bool Desktop::IsShown(TopWindow& window) {
    return window.IsVisible() && !RootOf(window).minimized;
}

/// Of all windows when there is no owner.
TopWindow* Desktop::FrontmostInFamily(HWND owner) {
    const auto found = std::ranges::find_if(m_windows, [&](TopWindow& window) {
        return window.CanBeActive() && IsShown(window) && (!owner || BelongsTo(window, owner));
    });
    return found == m_windows.end() ? nullptr : &*found;
}

// Owners go first, so the window ends up ahead of its siblings. If A owns B and C in the order C,
// B, A, raising B moves all three forward and then B alone: B, C, A.
void Desktop::Raise(TopWindow& window) {
    if (window.info.owner)
        Raise(*Find(window.info.owner));
    MoveFamily(window.handle, ToFront);
}

void Desktop::MoveFamily(HWND head, End end) {
    // All members are found before one is moved, because BelongsTo looks owners up in m_windows
    // and would miss one already taken out. Splicing keeps the order within the family and leaves
    // pointers to the windows valid.
    std::vector<std::list<TopWindow>::iterator> members;
    for (auto window = m_windows.begin(); window != m_windows.end(); ++window) {
        if (BelongsTo(*window, head))
            members.push_back(window);
    }
    std::list<TopWindow> family;
    for (const auto member : members)
        family.splice(family.end(), m_windows, member);
    m_windows.splice(end == ToFront ? m_windows.begin() : m_windows.end(), family);
}

// Tries the owner's family, then all windows. With nothing shown, the foreground becomes null.
void Desktop::PassForegroundOn(HWND owner) {
    TopWindow* next = owner ? FrontmostInFamily(owner) : nullptr;
    if (!next)
        next = FrontmostInFamily({});
    if (next)
        Raise(*next);
    Activate(next);
}

void Desktop::Activate(const TopWindow* window) {
    const HWND next = window ? window->handle : HWND{};
    const HWND previous = std::exchange(m_foreground, next);
    // No messages when the foreground stays the same, so callers may activate freely.
    if (previous == next)
        return;
    for (const TopWindow& menu : m_windows) {
        if (menu.IsMenu() && menu.IsVisible())
            m_outside.Send(menu.client, Packet::Of(Op::Post, {menu.handle, WM_CANCELMODE}));
    }
    // A removed window is not found here and gets no message.
    if (const TopWindow* left = Find(previous))
        m_outside.Send(left->client, Packet::Of(Op::Activate, {previous, WM_ACTIVATE, WA_INACTIVE, next}));
    if (window)
        m_outside.Send(window->client, Packet::Of(Op::Activate, {next, WM_ACTIVATE, WA_ACTIVE, previous}));
}

// The phone keeps a covered window's pixels, but programs count on a paint when they come back into view.
void Desktop::ExposeUncovered() {
    const auto layers = Layers();
    for (TopWindow& window : m_windows) {
        const auto overlaps = [&](auto* other) {
            return !Intersection(other->info.place, window.info.place).IsEmpty();
        };
        const auto layer = std::ranges::find(layers, &window);
        TopWindow::View view = TopWindow::OutOfView;
        if (layer != layers.end())
            view = std::any_of(layer + 1, layers.end(), overlaps) ? TopWindow::Overlapped : TopWindow::InFullView;
        // The views are ordered, and only a rise sends a message. When a dialog over a window
        // closes, the window goes from Overlapped to InFullView and is told; when the dialog
        // opens, it is not. One of two covering windows leaving changes nothing.
        if (std::exchange(window.view, view) < view)
            m_outside.Send(window.client, {.op = Op::Exposed, .window = window.handle});
    }
}
