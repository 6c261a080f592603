/*
 * Stores an item's place and size and reports changes: first to the item itself, then, for sizes,
 * to its parent.
 */
#include "ui/layout/LayoutItem.h"

void LayoutItem::SetPosition(Axis axis, int position) {
    if (m_position[axis] == position)
        return;
    m_position[axis] = position;
    OnMoved(axis);
}

void LayoutItem::SetSize(Axis axis, int size) {
    // Ends the loop when parent and child set each other's size.
    if (m_size[axis] == size)
        return;
    // Stored before the calls, which read it back.
    m_size[axis] = size;
    OnResized(axis);
    if (m_parent)
        m_parent->OnChildResized(axis, this, size);
}

void LayoutItem::SetSizeAround(int contentWidth, int contentHeight) {
    // Bypasses SetSize, so neither OnResized nor the parent is called.
    m_size = {contentWidth + GetEdgeSum(kHorizontal), contentHeight + GetEdgeSum(kVertical)};
}

int LayoutItem::GetEdgeSum(Axis axis) const {
    return axis == kHorizontal ? m_edges.left + m_edges.right : m_edges.top + m_edges.bottom;
}

int LayoutItem::GetInnerPosition(Axis axis) const {
    return m_position[axis] + (axis == kHorizontal ? m_edges.left : m_edges.top);
}
