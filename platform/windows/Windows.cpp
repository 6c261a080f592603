// The life of a window, and its properties.

#include "platform/windows/Windows.h"

#include <ranges>

#include "platform/base/Errors.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowTable.h"

using namespace wire;

namespace {

constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;

HWND FailCreation(DWORD error) {
    SetLastError(error);
    return {};
}

/// Of a window of any process.
WindowInfo Describe(HWND window) {
    // Windows of this process are answered from its own table, without a call. For the rest the
    // phone is asked, and a reply that cannot be unpacked gives an empty WindowInfo, so
    // GetWindowTextW then answers an empty string and no error.
    if (auto local = WithWindow(window, [](auto& found, auto&) { return found.info; }))
        return *local;
    return UnpackWindow(Call({.op = Op::Describe, .window = window}).data).value_or(WindowInfo{});
}

std::optional<RECT> PlaceFor(int x, int y, int width, int height) {
    // x alone decides whether both coordinates are replaced, and width alone decides for the size:
    // with x at CW_USEDEFAULT and y at 50, the corner is still that of the work area.
    const POINT corner = x == CW_USEDEFAULT ? POINT{kWorkArea.left, kWorkArea.top} : POINT{x, y};
    const SIZE size = width == CW_USEDEFAULT ? SIZE{kWorkArea.Width(), kWorkArea.Height()} : SIZE{width, height};
    if (!IsReasonable({corner.x, corner.y, size.cx, size.cy}))
        return std::nullopt;
    return RECT::At(corner.x, corner.y, std::max(size.cx, 0), std::max(size.cy, 0));
}

/// Gets the window its handle and, for a top-level one, its picture.
bool Enrol(LocalWindow& window) {
    // A child is kept in this process's table alone, so it reserves a handle and gets no picture.
    if (window.IsChild()) {
        window.handle = HWND(Ask({.op = Op::ReserveHandle}));
        return window.handle;
    }
    // A window created with a child as its parent is owned by the top-level window above that
    // child. This has to come before the packing, as the phone does not know children. An owner in
    // another process is not in the table and stays as given.
    WithWindow(window.info.owner,
               [&](LocalWindow& owner, WindowTable& table) { window.info.owner = table.TopLevel(owner).handle; });
    const Packet reply = Call({.op = Op::Create, .data = PackWindow(window.info)});
    window.handle = HWND(reply.lParam);
    window.picture = Map<SharedPicture>(reply.file);
    return window.handle;
}

void SendSize(HWND window, const RECT& place) {
    SendMessageW(window, WM_SIZE, 0, MAKELONG(place.Width(), place.Height()));
}

}  // namespace

HWND CreateWindowExW(DWORD exStyle, std::u16string_view className, std::u16string_view title, DWORD style, int x, int y,
                     int width, int height, HWND parent, int id, void* parameter) {
    const auto windowClass = GetClassInfoW(className);
    if (!windowClass)
        return FailCreation(ERROR_CLASS_DOES_NOT_EXIST);
    const auto place = PlaceFor(x, y, width, height);
    if (!place)
        return FailCreation(ERROR_INVALID_PARAMETER);
    // A child needs its parent in this process's table. Any other window may have no parent, or
    // one that belongs to another process.
    if (style & WS_CHILD ? !LockWindows()->Find(parent) : parent && !IsWindow(parent))
        return FailCreation(ERROR_INVALID_WINDOW_HANDLE);

    // WS_VISIBLE is held back, so that the window is still hidden while it handles WM_CREATE and
    // WM_SIZE; the ShowWindow below shows it. The queue is the calling thread's, which ties the
    // window to that thread.
    LocalWindow created{
        .info = {parent, style & ~WS_VISIBLE, exStyle, *place, windowClass->lpszClassName, std::u16string(title)},
        .queue = MessageQueue::OfThisThread().shared_from_this(),
        .procedure = windowClass->lpfnWndProc,
        .background = windowClass->hbrBackground,
        .id = id,
    };
    if (!Enrol(created))
        return FailCreation(ERROR_NOT_READY);
    const HWND window = created.handle;
    // The window must be in the table before WM_CREATE, because its procedure may already use the
    // handle. That handle was copied first, as the window itself is moved away here.
    LockWindows()->Add(std::move(created));

    CREATESTRUCT creation{parameter};
    if (CallProcedure({window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)}) == -1)
        DestroyWindow(window);
    SendSize(window, GetClientRect(window));
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    // Null both when WM_CREATE answered -1 and when the procedure destroyed the window during one
    // of the steps above.
    return IsWindow(window) ? window : HWND{};
}

bool DestroyWindow(HWND window) {
    // Marking and reading the old mark are one step, so WM_DESTROY goes out once even if the
    // procedure calls DestroyWindow again while handling it. An unknown handle counts as already
    // going.
    const auto wasGoing = WithWindow(window, [](auto& found, auto&) { return std::exchange(found.isGoing, true); });
    if (wasGoing.value_or(true))
        return false;
    ShowWindow(window, SW_HIDE);
    CallProcedure({window, WM_DESTROY});
    // Asked after WM_DESTROY, so that the list reflects what the handler itself created or
    // destroyed. Each dependant goes through this same function, which takes down whole trees, and
    // an owner hears WM_DESTROY before what it owns.
    const auto dependants = LockWindows()->OwnedBy(window);
    for (const HWND dependant : dependants | std::views::reverse)
        DestroyWindow(dependant);

    // Read before the removal, after which the table can no longer tell whether this was a child.
    const bool isChild = IsLocalChild(window);
    LockWindows()->Remove(window);
    if (!isChild) {
        Ask({.op = Op::Destroy, .window = window});
        MessageQueue::OfThisThread().ServeActivations();
    }
    return true;
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    } else if (message == WM_PAINT) {
        // The pair draws nothing, but BeginPaint validates the window; otherwise its invalid part
        // would remain.
        PAINTSTRUCT paint;
        BeginPaint(window, paint);
        EndPaint(window, paint);
    } else if (message == WM_ERASEBKGND) {
        const HBRUSH brush = WithWindow(window, [](auto& found, auto&) { return found.background; }).value_or(nullptr);
        return brush && FillRect(reinterpret_cast<HDC>(wParam), GetClientRect(window), brush);
    }
    return 0;
}

std::intptr_t GetWindowLongW(HWND window, WindowSlot slot) {
    const auto read = [slot](const LocalWindow& found, auto&) -> std::intptr_t {
        switch (slot) {
        case GWL_USERDATA:
            return found.userData;
        case GWL_WNDPROC:
            return reinterpret_cast<std::intptr_t>(found.procedure);
        case GWL_STYLE:
            return found.info.style;
        case GWL_ID:
            return found.id;
        }
        return 0;
    };
    return WithWindow(window, read).value_or(0);
}

std::intptr_t SetWindowLongW(HWND window, WindowSlot slot, std::intptr_t value) {
    // Bits from 16 up, such as WS_VISIBLE and WS_CHILD, cannot be changed here: a style of 0x50001
    // set to 0x20002 becomes 0x50002.
    constexpr DWORD kClassStyles = 0xFFFF;
    const std::intptr_t previous = GetWindowLongW(window, slot);
    WithWindow(window, [&](LocalWindow& found, auto&) {
        if (slot == GWL_USERDATA)
            found.userData = value;
        else if (slot == GWL_WNDPROC)
            found.procedure = reinterpret_cast<WNDPROC>(value);
        else if (slot == GWL_STYLE)
            found.info.style = (found.info.style & ~kClassStyles) | (DWORD(value) & kClassStyles);
        else
            found.id = value;
    });
    return previous;
}

bool IsWindow(HWND window) {
    if (LockWindows()->Find(window))
        return true;
    return window && Ask({.op = Op::Describe, .window = window});
}

bool IsWindowVisible(HWND window) {
    // A child counts as visible when its own bit and those of its ancestors are set. The recursion
    // climbs to the top-level window, whose state comes from the phone.
    if (IsLocalChild(window))
        return (Describe(window).style & WS_VISIBLE) && IsWindowVisible(GetParent(window));
    // Another process may have hidden it.
    const auto info = UnpackWindow(Call({.op = Op::Describe, .window = window}).data);
    return info && (info->style & WS_VISIBLE);
}

std::u16string GetClassNameW(HWND window) {
    return Describe(window).className;
}

std::u16string GetWindowTextW(HWND window) {
    return Describe(window).title;
}

bool SetWindowTextW(HWND window, std::u16string_view text) {
    // The view need not end in a null, but the WM_SETTEXT below passes a bare pointer, so the text
    // is copied first.
    const std::u16string title(text);
    if (!WithWindow(window, [&](LocalWindow& found, auto&) { found.info.title = title; }))
        return false;
    if (!IsLocalChild(window))
        Ask({.op = Op::SetTitle, .window = window, .data = PackArray(title)});
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
    return true;
}

HWND GetParent(HWND window) {
    return Describe(window).owner;
}

RECT GetWindowRect(HWND window) {
    // A child's place is relative to its parent, so the table converts it. A window of another
    // process is top-level, and its place is already in screen coordinates.
    const auto local = WithWindow(window, [](auto& found, auto& table) { return table.ScreenRect(found); });
    return local ? *local : Describe(window).place;
}

RECT GetClientRect(HWND window) {
    const RECT place = GetWindowRect(window);
    return RECT::At(0, 0, place.Width(), place.Height());
}

bool MoveWindow(HWND window, const RECT& place) {
    bool resized = false;
    const auto move = [&](LocalWindow& found, WindowTable& table) {
        const RECT previous = std::exchange(found.info.place, place);
        // A window that merely moves keeps its content; a new size invalidates all of it.
        resized = previous.Width() != place.Width() || previous.Height() != place.Height();
        if (resized)
            table.Invalidate(found, found.Client(), true);
        LocalWindow* parent = table.Find(found.info.owner);
        // The parent repaints the old and the new place together: a child that goes from
        // {10,10,30,30} to {10,20,30,40} invalidates {10,10,30,40}.
        if (found.IsChild() && found.IsVisible() && parent && previous != place) {
            table.MarkChanged(*parent, Union(previous, place));
            table.Invalidate(*parent, Union(previous, place), true);
        }
    };
    // The place is checked first, so a refused one changes nothing. WM_SIZE is sent at the end,
    // when the table already holds the new place and, for a top-level window, the phone has been
    // told.
    if (!IsReasonable(place) || !WithWindow(window, move))
        return false;
    if (!IsLocalChild(window))
        Ask({.op = Op::Move, .window = window, .data = Pack(place)});
    if (resized)
        SendSize(window, place);
    return true;
}

void EnableWindow(HWND window, bool enable) {
    WithWindow(window, [&](LocalWindow& found, auto&) { found.enabled = enable; });
    if (!IsLocalChild(window))
        Ask({.op = Op::Enable, .window = window, .code = enable});
}
