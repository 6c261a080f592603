#pragma once

#include "ui/layout/LayoutBox.h"

/// Items on top of each other. It grows to hold each item that is added, stretching those before it, and from then on
/// follows whichever item changes.
class OverlayLayout : public LayoutBox {
public:
    OverlayLayout() : LayoutBox(kFitAndStretch) {}

    void Add(LayoutItem& item) override;

private:
    void OnChildResized(Axis axis, LayoutItem* child, int size) override;
};
