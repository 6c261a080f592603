#pragma once

#include "ui/layout/LayoutItem.h"
#include "ui/util/PtrList.h"

/// An item that holds other items, which it does not own.
class LayoutBox : public LayoutItem {
public:
    /// For a box that is still empty: its size becomes that of the margins.
    void SetMargins(const Edges& margins);
    void SetFlags(unsigned flags) { m_flags = flags; }

    virtual void Add(LayoutItem& item) = 0;

protected:
    explicit LayoutBox(unsigned flags) : m_flags(flags) {}

    bool Fits(Axis axis) const { return m_flags & Fit(axis); }
    bool Stretches(Axis axis) const { return m_flags & Stretch(axis); }
    const PtrList<LayoutItem*>& GetChildren() const { return m_children; }
    void Append(LayoutItem& item);

    /// Puts every child against the near margin.
    void OnMoved(Axis axis) override;

    /// Stretches every child, where the flags ask for it.
    void OnResized(Axis axis) override;

    /// Takes the size of the largest child that counts.
    void FitLargestChild(Axis axis);
    virtual bool Counts(const LayoutItem&) const { return true; }

private:
    unsigned m_flags;
    PtrList<LayoutItem*> m_children;
};
