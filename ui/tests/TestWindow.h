#pragma once

#include <functional>

#include "ui/core/AcView.h"
#include "ui/core/AcWnd.h"
#include "ui/core/ViewTransition.h"
#include "ui/scrolling/AnimationManager.h"

/// The least of a main window: it paints through a back buffer, and hands input to the top view.
class TestWindow : public AcWnd, public IViewOwner {
public:
    TestWindow();
    ~TestWindow() override;

    void Push(AcView& view);

    /// Runs the window and its animations until the condition holds; false when it never does.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition);

    /// Runs it while another thread acts, and on until all is at rest.
    void RunDuring(const std::function<void()>& action);

    int Notify(AcView* view, ViewRequest request, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    void RouteInput(AcView& view, UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(AcView& view);
    void Animate();

    AnimationManager m_animations;
    RenderBuffer m_backBuffer;
    ViewTransition m_transition;
    DragTracker m_flicks;
    bool m_inTransition = false;
};
