/*
 * Keeps a control and its cell in step in both directions: moves and size changes of the cell
 * reach the control, and the control's own size changes come back through OnChildResized.
 */
#include "ui/layout/LayoutCell.h"

#include "ui/controls/BmpBase.h"

void LayoutCell::Attach(CBmpBase* control) {
    m_control = control;
    if (!control)
        return;
    control->SetSizeListener(this);
    SetSizeAround(control->GetWidth(), control->GetHeight());
}

void LayoutCell::OnMoved(Axis axis) {
    if (!m_control)
        return;
    const bool horizontal = axis == kHorizontal;
    // With 100 inside and a control of 60, 40 is spare: Center moves it by 20, Far by 40.
    const int spare = GetInnerSize(axis) - (horizontal ? m_control->GetWidth() : m_control->GetHeight());
    const Align align = m_flags & Stretch(axis) ? Align::Near : m_alignment[axis];
    const int position = GetInnerPosition(axis) + (align == Align::Far      ? spare
                                                   : align == Align::Center ? spare / 2
                                                                            : 0);
    horizontal ? m_control->SetX(position) : m_control->SetY(position);
}

void LayoutCell::OnResized(Axis axis) {
    if (!m_control)
        return;
    if (m_flags & Stretch(axis)) {
        // Padding can exceed the cell's size, which would make this negative.
        const int size = std::max(0, GetInnerSize(axis));
        axis == kHorizontal ? m_control->SetWidth(size) : m_control->SetHeight(size);
    } else if (m_alignment[axis] != Align::Near) {
        // A near position does not depend on the size, so only the others are placed again.
        OnMoved(axis);
    }
}

void LayoutCell::OnChildResized(Axis axis, LayoutItem*, int size) {
    if (!m_control)
        return;
    if (m_flags & Fit(axis)) {
        const int needed = GetEdgeSum(axis) + size;
        SetSize(axis, axis == kVertical ? std::max(needed, m_minimumHeight) : needed);
    }
    // Needed even if the cell kept its size, since the control's new size changes what is spare.
    OnMoved(axis);
}
