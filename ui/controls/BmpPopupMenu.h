#pragma once

#include "ui/controls/BmpMenu.h"

/// The menu with its pen: a press that rests on a row highlights it and chooses it when lifted, a drag scrolls the
/// rows, and the arrows turn the pages. A press outside closes it.
class CBmpPopupMenu : public CBmpMenu {
public:
    bool OnLButtonDown(POINT pen) override;
    bool OnMouseMove(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;
    bool OnTimer(UINT id) override;

private:
    std::unique_ptr<CBmpMenu> MakeSubMenu() const override { return std::make_unique<CBmpPopupMenu>(); }
    void PressRow(POINT pen);

    int m_pressY = 0;
    int m_lastY = 0;
    bool m_dragged = false;
};
