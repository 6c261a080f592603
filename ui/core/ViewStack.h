#pragma once

#include <vector>

class AcView;
class AcWnd;

/// The pages of one window, bottom first. The window owns them; the stack only orders them and tells them of changes.
class ViewStack {
public:
    void SetOwner(const AcWnd& window) { m_owner = &window; }

    int GetCount() const { return int(m_views.size()); }
    AcView* Top() const { return m_views.empty() ? nullptr : m_views.back(); }

    /// Shows all of the view's controls. False when the stack is full, the view is on it already, or the view refuses.
    bool Push(AcView& view);

    /// Hides all of the top view's controls. False when there is none.
    bool Pop();
    void PopAll();

    void OnWndActivate();
    void OnWndDeactivate();

private:
    static constexpr std::size_t kMaxViews = 32;

    bool IsWindowActive() const;
    void Activate(AcView& view, AcView* previous);
    void Deactivate(AcView& view, AcView* next);

    const AcWnd* m_owner = nullptr;
    std::vector<AcView*> m_views;
};
