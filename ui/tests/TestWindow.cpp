/*
 * Runs a real window on the test's own thread and paints its top view through a back buffer. A
 * test puts a view on the stack with Push, then lets RunDuring perform input on a second thread
 * while this one handles the messages. Painting comes from two sides: WM_PAINT for invalid areas
 * and transitions, and Animate for running animations. Both draw into the same back buffer first
 * and copy the changed area to the screen.
 */
#include "ui/tests/TestWindow.h"

#include <future>

#include <gtest/gtest.h>

#include "platform/windows/Display.h"
#include "tests/support/TestPhone.h"
#include "ui/drawing/Drawing.h"

TestWindow::TestWindow() {
    // The window must exist before its device context can serve to create the buffers. The checks
    // are EXPECT, because gtest's ASSERT returns and cannot be used in a constructor.
    EXPECT_TRUE(Create(u"ToolkitTest", u"Toolkit", WS_VISIBLE, nullptr));
    const WindowDC dc(GetHandle());
    EXPECT_TRUE(m_backBuffer.Create(dc, kScreenWidth, kScreenHeight));
    EXPECT_TRUE(m_animations.GetBuffer().Create(dc, kScreenWidth, kScreenHeight));
    m_animations.SetWindow(GetHandle());
}

TestWindow::~TestWindow() {
    // Done here, while the members that WndProc uses still exist, since destroying a window sends
    // it more messages.
    DestroyWindow(GetHandle());
}

void TestWindow::Push(AcView& view) {
    // The owner comes first, so requests that the view makes while it is pushed can already reach
    // Notify.
    view.SetOwner(this);
    EXPECT_TRUE(GetViewStack().Push(view));
    view.InvalidateAll();
}

bool TestWindow::RunUntil(const std::function<bool()>& condition) {
    return PumpUntil([&] {
        Animate();
        return condition();
    });
}

// Messages of a window are handled on the thread that created it, so the action would wait in vain
// if this thread merely blocked. Afterwards the remaining messages, animations and transition are
// worked off.
void TestWindow::RunDuring(const std::function<void()>& action) {
    const std::future acting = std::async(std::launch::async, action);
    // Waiting for zero seconds just asks whether the action is done, without holding up the
    // messages.
    EXPECT_TRUE(RunUntil([&] { return acting.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // The action may have ended with its last input still in the queue.
    for (MSG message; PeekMessageW(message);) {
        TranslateMessage(message);
        DispatchMessageW(message);
    }
    EXPECT_TRUE(RunUntil([&] { return m_animations.GetCount() == 0 && !m_inTransition; }));
    // Paints what is still invalid at once, so a screenshot taken next shows it.
    UpdateWindow(GetHandle());
}

int TestWindow::Notify(AcView* view, ViewRequest request, WPARAM wParam, LPARAM lParam) {
    // A null pointer is allowed when invalidating: InvalidateRect then takes the whole window.
    const auto* rect = reinterpret_cast<const RECT*>(lParam);
    if (request == VIEW_REQUEST_ANIMATE)
        return m_inTransition = m_transition.Start(GetHandle(), view, Transition(wParam), rect);
    InvalidateRect(GetHandle(), rect);
    // This request wants the area on the screen before it returns; others wait for the next
    // WM_PAINT.
    if (request == VIEW_REQUEST_INVALIDATE_RECT)
        UpdateWindow(GetHandle());
    return 1;
}

// Activation is handled even with an empty stack. Input reaches the view and then the default
// handling too, whereas painting ends here because Paint has already validated the area.
LRESULT TestWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE)
        LOWORD(wParam) == WA_INACTIVE ? OnDeactivate() : OnActivate();
    if (AcView* view = GetViewStack().Top()) {
        if (message == WM_CTLCOLOREDIT)
            return LRESULT(view->OnCtlColorEdit(HDC(wParam), HWND(lParam)));
        if (message == WM_PAINT) {
            Paint(*view);
            return 0;
        }
        RouteInput(*view, message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void TestWindow::RouteInput(AcView& view, UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT pen = PenPosition(lParam);
    CBmpBase* pressed = nullptr;
    switch (message) {
    case WM_LBUTTONDOWN:
        view.OnLButtonDown(pen, pressed);
        m_flicks.Begin(pen);
        break;
    case WM_MOUSEMOVE:
        view.OnMouseMove(pen);
        m_flicks.Move(pen);
        break;
    case WM_LBUTTONUP:
        view.OnLButtonUp(pen);
        // The view hears of the release first, and of a flick only if the tracker found a
        // direction.
        if (m_flicks.GetDirection() != DragDirection::None)
            view.OnFlick(m_flicks.GetInfo());
        break;
    case WM_KEYDOWN:
        view.OnKeyDown(UINT(wParam), lParam);
        break;
    case WM_KEYUP:
        view.OnKeyUp(UINT(wParam), lParam);
        break;
    case WM_TIMER:
        // Windows timers repeat. Stopping it before the view is told makes it fire once, and lets
        // the view start the same id again.
        KillTimer(GetHandle(), UINT(wParam));
        view.OnTimer(UINT(wParam));
        break;
    case WM_COMMAND:
        view.OnCommand(LOWORD(wParam));
        break;
    }
}

void TestWindow::Paint(AcView& view) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(GetHandle(), paint);
    m_inTransition = m_transition.Step(m_backBuffer.GetMemoryDC(), paint.rcPaint);
    // When the transition has just finished, Step reports false and the view draws its normal
    // picture in the same pass.
    if (!m_inTransition)
        view.Draw(m_backBuffer.GetMemoryDC(), paint.rcPaint);
    CopyArea(dc, paint.rcPaint, m_backBuffer.GetMemoryDC());
    EndPaint(GetHandle(), paint);
}

void TestWindow::Animate() {
    m_animations.StepAll();
    // Draws outside WM_PAINT, and just where something moved. A view has to be on the stack while
    // an animation reports a dirty area.
    if (const std::optional dirty = m_animations.GetDirtyRect()) {
        GetViewStack().Top()->Draw(m_backBuffer.GetMemoryDC(), *dirty);
        CopyArea(WindowDC(GetHandle()), *dirty, m_backBuffer.GetMemoryDC());
    }
}
