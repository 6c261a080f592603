/*
 * Passes a box's moves and size changes on to its children, and can size the box by its largest
 * child.
 */
#include "ui/layout/LayoutBox.h"

void LayoutBox::SetMargins(const Edges& margins) {
    SetEdges(margins);
    // The margins must be set by now, as they make up the whole size.
    SetSizeAround(0, 0);
}

void LayoutBox::Append(LayoutItem& item) {
    m_children.Append(&item);
    BecomeParentOf(item);
}

void LayoutBox::OnMoved(Axis axis) {
    for (LayoutItem* child : m_children)
        child->SetPosition(axis, GetInnerPosition(axis));
}

void LayoutBox::OnResized(Axis axis) {
    if (!Stretches(axis))
        return;
    for (LayoutItem* child : m_children)
        child->SetSize(axis, GetInnerSize(axis));
}

void LayoutBox::FitLargestChild(Axis axis) {
    // If no child counts, the box shrinks to its margins.
    int largest = 0;
    for (const LayoutItem* child : m_children) {
        if (Counts(*child))
            largest = std::max(largest, child->GetSize(axis));
    }
    SetSize(axis, GetEdgeSum(axis) + largest);
}
