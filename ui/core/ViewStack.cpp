#include "ui/core/ViewStack.h"

#include "ui/core/AcView.h"
#include "ui/core/AcWnd.h"
#include "ui/util/DebugLog.h"

namespace {

void Show(AcView& view) {
    DebugLog(u"%s::OnViewShow()", view.GetName());
    view.OnViewShow();
}

void Hide(AcView& view) {
    DebugLog(u"%s::OnViewHide()", view.GetName());
    view.OnViewHide();
}

}  // namespace

bool ViewStack::Push(AcView& view) {
    if (m_views.size() >= kMaxViews) {
        LogFailure(GetCount());
        return false;
    }
    if (view.m_onStack) {
        LogFailure();
        return false;
    }

    AcView* previous = Top();
    view.GetControls().ShowAll();
    DebugLog(u"%s::OnPushToViewStack()", view.GetName());
    if (!view.OnPushToViewStack(previous)) {
        LogFailure();
        view.GetControls().HideAll();
        return false;
    }
    view.m_onStack = true;
    DebugLog(u"%s is pushed to view stack.", view.GetName());

    if (previous)
        Deactivate(*previous, &view);
    m_views.push_back(&view);
    view.GetControls().SetHost(&view);
    Activate(view, previous);
    return true;
}

bool ViewStack::Pop() {
    if (m_views.empty())
        return false;
    AcView& view = *m_views.back();
    m_views.pop_back();
    AcView* below = Top();

    Deactivate(view, below);
    DebugLog(u"%s::OnPopFromViewStack()", view.GetName());
    view.OnPopFromViewStack(below);
    view.m_onStack = false;
    DebugLog(u"%s is popped from view stack.", view.GetName());
    view.GetControls().HideAll();

    if (below)
        Activate(*below, &view);
    return true;
}

void ViewStack::PopAll() {
    while (!m_views.empty())
        Pop();
}

void ViewStack::OnWndActivate() {
    for (AcView* view : std::vector(m_views)) {
        DebugLog(u"%s::OnWndActivate()", view->GetName());
        view->OnWndActivate();
    }
    if (AcView* top = Top())
        Show(*top);
}

void ViewStack::OnWndDeactivate() {
    if (AcView* top = Top())
        Hide(*top);
    for (AcView* view : std::vector(m_views)) {
        DebugLog(u"%s::OnWndDeactivate()", view->GetName());
        view->OnWndDeactivate();
    }
}

bool ViewStack::IsWindowActive() const {
    return m_owner && m_owner->IsActive();
}

void ViewStack::Activate(AcView& view, AcView* previous) {
    DebugLog(u"%s::OnActivate()", view.GetName());
    view.OnActivate(previous);
    view.m_active = true;
    DebugLog(u"%s active.", view.GetName());
    if (IsWindowActive())
        Show(view);
}

void ViewStack::Deactivate(AcView& view, AcView* next) {
    if (IsWindowActive())
        Hide(view);
    DebugLog(u"%s::OnDeactivate()", view.GetName());
    view.OnDeactivate(next);
    view.m_active = false;
    DebugLog(u"%s deactive.", view.GetName());
}
