/*
 * Lets windows draw on canvases of their own and copies what has changed into the picture that
 * their top-level window shares with the phone. NoteDrawing records each drawn area, and Publish
 * later takes the area gathered in the top-level window and copies that part of the whole tree.
 * DispatchPaint runs a full round: WM_PAINT to the window, then to the invalid children, then one
 * Publish. Contexts from GetDC publish at each drawing instead, as no paint round follows them.
 */
#include "platform/windows/Painting.h"

#include <thread>

#include "platform/graphics/Surface.h"
#include "platform/windows/Membership.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowTable.h"

using namespace wire;

namespace {

/// Lays the window, with its corner at `origin`, and then its children into an area of the picture.
void CopyTree(WindowTable& table, const LocalWindow& window, POINT origin, RECT area, SharedPicture::Pixels& picture) {
    // Clipped to the screen before the move, since a canvas is no larger than that, and to the
    // parent's area, so that a child cannot spill out of its parent.
    area = Intersection(area, Intersection(window.Client(), kScreen).Moved(origin.x, origin.y));
    for (LONG y = area.top; window.hasDrawn && y < area.bottom; ++y) {
        // Canvas rows are as wide as the screen. For a window at (-5, 20), screen row 25 is read
        // from canvas row 5, starting at column 5, and lands at column 0.
        const WORD* row = window.canvas->data() + (y - origin.y) * kScreenWidth + (area.left - origin.x);
        picture.Put(y * kScreenWidth + area.left, {row, std::size_t(area.Width())});
    }
    // Children come after their parent's pixels and so cover them. An invisible child takes its
    // whole subtree out of the picture.
    for (const HWND handle : table.ChildrenOf(window.handle)) {
        const LocalWindow& child = *table.Find(handle);
        if (child.IsVisible())
            CopyTree(table, child, {origin.x + child.info.place.left, origin.y + child.info.place.top}, area, picture);
    }
}

/// Shows the phone what has changed in the window's top-level window.
void Publish(HWND handle) {
    const auto changed = WithWindow(handle, [](LocalWindow& window, WindowTable& table) {
        LocalWindow& top = table.TopLevel(window);
        // Taken and cleared in one step, so that the same area is not copied again by the next
        // call.
        const RECT area = std::exchange(top.unpublished, {});
        if (area.IsEmpty() || !top.picture)
            return false;
        top.picture->Write([&](SharedPicture::Pixels& picture) {
            // The canvases hold all that the windows drew, so a blank picture is drawn whole from them.
            CopyTree(table, top, {}, picture.IsBlank() ? kScreen : area, picture);
        });
        return true;
    });
    if (changed.value_or(false))
        Tell({.op = Op::Drawn});
}

void NoteDrawing(HWND handle, const RECT& area) {
    WithWindow(handle, [&](LocalWindow& window, WindowTable& table) {
        window.hasDrawn = true;
        table.MarkChanged(window, area);
    });
}

HDC CreateWindowContext(HWND handle, const RECT& clip, std::function<void(const RECT&)> onDrawn) {
    const auto canvas = WithWindow(handle, [](LocalWindow& window, auto&) {
        if (!window.canvas)
            window.canvas = std::make_shared<Frame>();
        return window.canvas;
    });
    if (!canvas)
        return nullptr;
    // The bitmap only points into the canvas, so the shared pointer goes along to keep the pixels
    // alive as long as the context needs them.
    return CreateSurfaceDC({AsBitmap(**canvas), {}, Intersection(clip, kScreen), std::move(onDrawn), *canvas});
}

HDC CreateScreenContext() {
    Ask({.op = Op::Compose});
    const auto membership = Membership::Current();
    // Points at the frame buffer but shares ownership of the whole screen memory. Without a
    // membership a frame of its own stands in, so the caller still gets a context.
    const auto pixels = membership ? std::shared_ptr<Frame>(membership->Screen(), &membership->Screen()->frameBuffer)
                                   : std::make_shared<Frame>();
    return CreateSurfaceDC({AsBitmap(*pixels), {}, kScreen, {}, pixels});
}

// Lists parents before their children, which is also the order of painting. A child that is not
// showing is skipped with all below it.
void CollectInvalidChildren(WindowTable& table, HWND parent, std::vector<HWND>& found) {
    for (const HWND handle : table.ChildrenOf(parent)) {
        LocalWindow& child = *table.Find(handle);
        if (!table.IsShowing(child))
            continue;
        if (!child.invalid.IsEmpty())
            found.push_back(handle);
        CollectInvalidChildren(table, handle, found);
    }
}

/// Those in the same top-level window, other than the window itself.
std::vector<HWND> InvalidChildrenBeside(HWND handle) {
    std::vector<HWND> found;
    WithWindow(handle, [&](LocalWindow& window, WindowTable& table) {
        CollectInvalidChildren(table, table.TopLevel(window).handle, found);
    });
    std::erase(found, handle);
    return found;
}

void SendPaint(HWND handle) {
    // The flag is raised before the message goes out. If it still stands afterwards, the area is
    // dropped; if something has cleared it meanwhile, the area is kept for another paint.
    const auto isDue = WithWindow(handle, [](LocalWindow& window, WindowTable& table) {
        return window.paintWasOffered = !window.invalid.IsEmpty() && table.IsShowing(window);
    });
    if (!isDue.value_or(false))
        return;
    SendMessageW(handle, WM_PAINT, 0, 0);
    // A procedure that ignores the message would be asked for ever.
    WithWindow(handle, [](LocalWindow& window, auto&) {
        if (window.paintWasOffered)
            window.invalid = {};
    });
}

}  // namespace

void wire::DispatchPaint(HWND window) {
    SendPaint(window);
    // The list holds handles and is made once, after the window's own paint. SendPaint looks each
    // one up again, so a child that was destroyed or painted meanwhile is passed over.
    for (const HWND child : InvalidChildrenBeside(window))
        SendPaint(child);
    Publish(window);
}

bool InvalidateRect(HWND window, const RECT* rect, bool erase) {
    return WithWindow(window, [&](LocalWindow& found, WindowTable& table) {
        table.Invalidate(found, rect ? *rect : found.Client(), erase);
    });
}

void UpdateWindow(HWND window) {
    DispatchPaint(window);
}

HDC BeginPaint(HWND window, PAINTSTRUCT& paint) {
    paint = {};
    bool erase = false;
    WithWindow(window, [&](LocalWindow& found, auto&) {
        // Cleared before any drawing, so that an invalidation during the paint counts as a new
        // one. The window may have shrunk since the area was noted, hence the clipping.
        paint.rcPaint = Intersection(std::exchange(found.invalid, {}), found.Client());
        erase = std::exchange(found.needsErase, false);
    });
    paint.hdc = CreateWindowContext(window, paint.rcPaint, [window](const RECT& area) { NoteDrawing(window, area); });
    // The background is drawn through the same context, so it is clipped to rcPaint and noted like
    // other drawing.
    if (erase)
        CallProcedure({window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc)});
    return paint.hdc;
}

void EndPaint(HWND window, const PAINTSTRUCT& paint) {
    DeleteDC(paint.hdc);
    WithWindow(window, [](LocalWindow& found, auto&) {
        // The window already wants its next paint, so its pacer moves on, but only once the
        // current frame's time has come.
        if (!found.invalid.IsEmpty() && found.pacer.NextFrame() <= Clock::now())
            found.pacer.Advance();
    });
    // While others still wait for their paint, publishing now would show a half-painted window.
    // DispatchPaint publishes after them.
    if (InvalidChildrenBeside(window).empty())
        Publish(window);
}

HDC GetDC(HWND window) {
    if (!window)
        return CreateScreenContext();
    const RECT whole = Intersection(GetClientRect(window), kScreen);
    return CreateWindowContext(window, whole, [=, seenEnough = Clock::time_point()](const RECT& area) mutable {
        // Only drawings of the whole area are slowed down, so that each such picture stays up for
        // a frame time before the next replaces it. With a frame time of 20 ms, a drawing 5 ms
        // after the last one would sleep for 15. The first does not wait, as seenEnough begins at
        // the clock's epoch, and each context keeps its own.
        if (area == whole) {
            std::this_thread::sleep_until(seenEnough);
            seenEnough = Clock::now() + FrameTime();
        }
        NoteDrawing(window, area);
        Publish(window);
    });
}

void ReleaseDC(HWND, HDC dc) {
    DeleteDC(dc);
}
