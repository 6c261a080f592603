#include "ui/layout/LinearLayout.h"

void LinearLayout::Add(LayoutItem& item) {
    const Axis across = Across();
    Append(item);
    item.SetPosition(across, GetInnerPosition(across));
    SetSize(m_along, GetEdgeSum(m_along) + LineUp());

    if (Fits(across) && Counts(item) && item.GetSize(across) > GetInnerSize(across))
        SetSize(across, GetEdgeSum(across) + item.GetSize(across));
    else if (Stretches(across))
        item.SetSize(across, GetInnerSize(across));
}

int LinearLayout::LineUp() {
    const int start = GetInnerPosition(m_along);
    int next = start;
    for (LayoutItem* child : GetChildren()) {
        child->SetPosition(m_along, next);
        next += child->GetSize(m_along) + m_spacing;
    }
    return next - m_spacing - start;
}

void LinearLayout::OnMoved(Axis axis) {
    if (axis == m_along)
        LineUp();
    else
        LayoutBox::OnMoved(axis);
}

void LinearLayout::OnResized(Axis axis) {
    if (axis != m_along)
        LayoutBox::OnResized(axis);
}

void LinearLayout::OnChildResized(Axis axis, LayoutItem*, int) {
    if (axis == m_along)
        SetSize(axis, GetEdgeSum(axis) + LineUp());
    else if (Fits(axis))
        FitLargestChild(axis);
}
