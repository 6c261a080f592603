#include "ui/controls/BmpControlList.h"

#include "ui/controls/BmpEditBox.h"

void CBmpControlList::Add(CBmpBase* control) {
    if (!control)
        return;
    if (!m_focus && control->IsFocusable() && control->IsEnabled())
        m_focus = control;
    m_controls.push_back(control);
}

void CBmpControlList::Adopt(std::unique_ptr<CBmpBase> control) {
    Add(control.get());
    m_adopted.push_back(std::move(control));
}

void CBmpControlList::DestroyAll() {
    for (const auto& control : m_adopted)
        control->ReleaseResources(Release::Everything);
    *this = {};
}

CBmpBase* CBmpControlList::FindByName(std::u16string_view name) const {
    const auto found = std::ranges::find(m_controls, name, &CBmpBase::GetName);
    return found == m_controls.end() ? nullptr : *found;
}

CBmpBase* CBmpControlList::GetFocus() {
    if (m_focus && !m_focus->IsEnabled())
        MoveFocus(FocusDirection::Forward, Repaint::No);
    return m_focus;
}

bool CBmpControlList::SetFocus(CBmpBase* control) {
    if (control && control != m_focus) {
        if (m_focus)
            m_focus->Invalidate();
        m_focus = control;
        m_focus->Invalidate();
    }
    return control;
}

bool CBmpControlList::MoveFocus(FocusDirection direction, Repaint repaint) {
    if (!m_focus)
        return false;

    // Once round the list, ending at the focused control.
    std::vector round = m_controls;
    if (direction == FocusDirection::Backward)
        std::ranges::reverse(round);
    if (const auto focused = std::ranges::find(round, m_focus); focused != round.end())
        std::ranges::rotate(round, focused + 1);
    const auto next = std::ranges::find_if(round, [](const CBmpBase* control) {
        return control->IsFocusable() && control->IsEnabled() && control->IsVisible();
    });

    if (next == round.end())
        return true;
    if (repaint == Repaint::Yes)
        SetFocus(*next);
    else
        m_focus = *next;
    return true;
}

void CBmpControlList::ShowAll() {
    for (CBmpBase* control : m_controls)
        control->Show(true);
}

void CBmpControlList::HideAll() {
    for (CBmpBase* control : m_controls)
        control->Show(false);
}

void CBmpControlList::SetHost(IBmpHost* host) {
    for (CBmpBase* control : m_controls)
        control->SetHost(host);
}

void CBmpControlList::RefreshAll() {
    for (CBmpBase* control : m_controls)
        control->Refresh();
}

void CBmpControlList::Draw(HDC dc, const RECT& paintRect) const {
    for (CBmpBase* control : m_controls) {
        if (control->IsVisible())
            control->Draw(dc, paintRect);
    }
}

bool CBmpControlList::DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) const {
    bool goesOn = false;
    for (CBmpBase* control : m_controls) {
        if (control->IsVisible())
            goesOn |= control->DrawTransitionFrame(dc, dirty, transition, frame);
    }
    return goesOn;
}

HBRUSH CBmpControlList::OnCtlColorEdit(HDC dc, HWND editWindow) const {
    for (CBmpBase* control : m_controls) {
        if (control->GetClassName() != CBmpEditBox::kClassName)
            continue;
        if (HBRUSH brush = static_cast<CBmpEditBox*>(control)->GetCtlColorBrush(dc, editWindow))
            return brush;
    }
    return nullptr;
}

CBmpBase* CBmpControlList::Dispatch(const auto& takesIt) const {
    // By index, since a control's host may add controls while it answers.
    for (std::size_t index = m_controls.size(); index-- > 0;) {
        CBmpBase* control = m_controls[index];
        if (control->IsVisible() && takesIt(*control))
            return control;
    }
    return nullptr;
}

CBmpBase* CBmpControlList::OnKeyDown(UINT key, LPARAM keyData) const {
    return Dispatch([&](CBmpBase& control) { return control.IsEnabled() && control.OnKeyDown(key, keyData); });
}

CBmpBase* CBmpControlList::OnKeyUp(UINT key, LPARAM keyData) const {
    return Dispatch([&](CBmpBase& control) { return control.IsEnabled() && control.OnKeyUp(key, keyData); });
}

CBmpBase* CBmpControlList::OnLButtonDown(POINT pen) const {
    return Dispatch([&](CBmpBase& control) { return control.OnLButtonDown(pen); });
}

CBmpBase* CBmpControlList::OnMouseMove(POINT pen) const {
    return Dispatch([&](CBmpBase& control) { return control.OnMouseMove(pen); });
}

CBmpBase* CBmpControlList::OnLButtonUp(POINT pen) const {
    return Dispatch([&](CBmpBase& control) { return control.OnLButtonUp(pen); });
}

CBmpBase* CBmpControlList::OnFlick(const FlickInfo& flick) const {
    return Dispatch([&](CBmpBase& control) { return control.OnFlick(flick); });
}

CBmpBase* CBmpControlList::OnTimer(UINT id) const {
    return Dispatch([&](CBmpBase& control) { return control.OnTimer(id); });
}

CBmpBase* CBmpControlList::HitTest(POINT point) const {
    return Dispatch([&](CBmpBase& control) { return control.HitTest(point); });
}
