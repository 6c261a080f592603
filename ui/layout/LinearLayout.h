#pragma once

#include "ui/layout/LayoutBox.h"

/// Items one after the other. It is always as long as they are; the flags count only for the other direction.
class LinearLayout : public LayoutBox {
public:
    /// Before the items are added.
    void SetSpacing(int spacing) { m_spacing = spacing; }
    void Add(LayoutItem& item) override;

protected:
    LinearLayout(Axis along, unsigned flags) : LayoutBox(flags), m_along(along) {}

private:
    Axis Across() const { return m_along == kHorizontal ? kVertical : kHorizontal; }

    /// Places the items, and answers their length.
    int LineUp();

    void OnMoved(Axis axis) override;
    void OnResized(Axis axis) override;
    void OnChildResized(Axis axis, LayoutItem* child, int size) override;

    Axis m_along;
    int m_spacing = 0;
};

/// A row, as high as its tallest item, to which the others are stretched.
class HBoxLayout : public LinearLayout {
public:
    HBoxLayout() : LinearLayout(kHorizontal, kFitHeight | kStretchHeight) {}

private:
    bool Counts(const LayoutItem& item) const override { return !item.IsExcluded(); }
};

/// A column, as wide as its widest item.
class VBoxLayout : public LinearLayout {
public:
    VBoxLayout() : LinearLayout(kVertical, kFitWidth) {}
};
