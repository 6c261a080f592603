// The message loop, and the three ways in which a screen reaches the display: a paint, an animation's frame, a fade.

#include "app/MainWnd.h"
#include "platform/windows/Display.h"
#include "ui/drawing/Drawing.h"
#include "ui/util/DebugLog.h"

namespace {

/// How long messages may hold up the next frame, in milliseconds.
constexpr DWORD kMessageTimePerFrame = 1;

// A fade is a fixed number of blends with no timer between them, so this count, together with the
// speed of BlendBitmap, sets how long it lasts.
constexpr int kFadeSteps = 8;

void Dispatch(const MSG& message) {
    TranslateMessage(message);
    DispatchMessageW(message);
}

/// False when the program is to end.
bool DispatchNextMessage() {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the program.
    if (GetMessageW(message) <= 0)
        return false;
    Dispatch(message);
    return true;
}

/// Tells the display driver that what is copied while this lives makes one frame.
class FrameUpdate {
public:
    explicit FrameUpdate(HDC dc) : m_dc(dc) { Tell(1); }
    // A copy would send the closing 0 a second time, and too early.
    FrameUpdate(const FrameUpdate&) = delete;
    ~FrameUpdate() { Tell(0); }

private:
    void Tell(DWORD updating) const { ExtEscape(m_dc, kEscapeFrameUpdate, std::as_bytes(std::span(&updating, 1)), {}); }

    HDC m_dc;
};

// Called at every paint, but returns at once when the buffer already exists. The size is that of
// the whole screen, so a change of the window's size needs no new buffer.
void CreateScreenBuffer(RenderBuffer& buffer, HDC screen, std::u16string_view logLine) {
    if (buffer.GetMemoryDC())
        return;
    DebugLog(logLine);
    if (!buffer.Create(screen, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)))
        LogFailure();
}

}  // namespace

int MainWnd::Run() {
    m_animations.SetWindow(GetHandle());
    for (bool raised = false;;) {
        // While something moves, each turn makes a frame and does not wait for messages; otherwise
        // the thread sleeps in GetMessageW. The priority is touched only when this answer changes.
        const bool animating = m_animations.GetCount() > 0;
        if (animating != raised) {
            raised = animating;
            DebugLog(raised ? u"High" : u"Normal");
            SetThreadPriority(raised ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL);
        }
        if (!(animating ? RunAnimationFrame() : DispatchNextMessage()))
            return 0;
    }
}

/// False when the program is to end.
bool MainWnd::RunAnimationFrame() {
    m_animations.StepAll();

    const DWORD stepped = GetTickCount();
    for (MSG message; PeekMessageW(message);) {
        if (message.message == WM_QUIT)
            return false;
        // A WM_PAINT that is passed over stays pending, because nothing has validated its region.
        // Run dispatches it once no animation is left.
        if (message.message != WM_PAINT)
            Dispatch(message);
        // The test follows the dispatch, so a waiting message gets its turn in each frame. With
        // stepped at 1000, the loop goes on at 1001 and breaks at 1002.
        if (GetTickCount() - stepped > kMessageTimePerFrame)
            break;
    }

    // Asked for after the messages, since a handler may have changed the top screen.
    AcView* view = GetTopView();
    if (const auto dirty = m_animations.GetDirtyRect(); dirty && view)
        ShowAnimationFrame(*view, *dirty);
    return true;
}

void MainWnd::ShowAnimationFrame(AcView& view, const RECT& dirty) {
    const WindowDC window(GetHandle());
    const HDC buffer = m_backBuffer.GetMemoryDC();
    view.Draw(buffer ? buffer : window, dirty);
    if (buffer) {
        const FrameUpdate frame(window);
        CopyArea(window, dirty, buffer);
    }
}

LRESULT MainWnd::OnPaint(WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    // Needed even without a screen to draw: BeginPaint validates the region, and without it
    // WM_PAINT would keep coming back.
    const HDC window = BeginPaint(GetHandle(), paint);
    CreateScreenBuffer(m_backBuffer, window, u"Create back buffer.");
    CreateScreenBuffer(m_animations.GetBuffer(), window, u"Create animation buffer.");

    if (AcView* view = GetTopView()) {
        const HDC buffer = m_backBuffer.GetMemoryDC();
        const HDC target = buffer ? buffer : window;
        if (!m_viewTransition.Step(target, paint.rcPaint))
            view->Draw(target, paint.rcPaint);
        if (buffer)
            CopyArea(window, paint.rcPaint, buffer);
    }
    EndPaint(GetHandle(), paint);
    return 0;
}

bool MainWnd::PlayViewTransition(AcView* view) {
    if (!view)
        return false;
    const RECT client = GetClientRect(GetHandle());
    const UniqueBitmap page = CreateDibSection(client.Width(), client.Height(), RowOrder::TopDown, 16);
    view->Draw(BitmapDC(page.get()), client);

    const WindowDC window(GetHandle());
    // Multiplying before dividing keeps the weight from being cut to 0. Step 1 gives an eighth of
    // kFullWeight, step 4 a half, and step 8 all of it, so the page ends up fully shown.
    for (int step = 1; step <= kFadeSteps; ++step)
        BlendBitmap(window, client, page.get(), step * kFullWeight / kFadeSteps);
    return true;
}
