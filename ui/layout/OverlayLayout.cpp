#include "ui/layout/OverlayLayout.h"

void OverlayLayout::Add(LayoutItem& item) {
    Append(item);
    for (const Axis axis : {kHorizontal, kVertical}) {
        item.SetPosition(axis, GetInnerPosition(axis));
        FitLargestChild(axis);
    }
}

void OverlayLayout::OnChildResized(Axis axis, LayoutItem*, int size) {
    if (Fits(axis))
        SetSize(axis, GetEdgeSum(axis) + size);
}
