#pragma once

#include "ui/layout/LayoutItem.h"

class CBmpBase;

/// Places one control. Until its flags are set it fits and stretches in both directions.
class LayoutCell : public LayoutItem {
public:
    /// Counts only where the control is not stretched.
    enum class Align { Near, Center, Far };

    void SetPadding(const Edges& padding) { SetEdges(padding); }
    void SetAlignment(Align horizontal, Align vertical) { m_alignment = {horizontal, vertical}; }
    void SetFlags(unsigned flags) { m_flags = flags; }

    /// Holds from the control's next change of height on.
    void SetMinimumHeight(int height) { m_minimumHeight = height; }

    /// Takes the control's size, and listens for its changes from now on: the cell must last as long as those come.
    /// With null the cell stays empty.
    void Attach(CBmpBase* control);

private:
    void OnMoved(Axis axis) override;
    void OnResized(Axis axis) override;
    void OnChildResized(Axis axis, LayoutItem* child, int size) override;

    CBmpBase* m_control = nullptr;
    unsigned m_flags = kFitAndStretch;
    std::array<Align, 2> m_alignment{};
    int m_minimumHeight = 0;
};
