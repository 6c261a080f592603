#pragma once

#include "platform/shell/Control.h"
#include "platform/shell/Dialogs.h"

/// The class "BUTTON": a push button or a check box.
class Button : public Control {
public:
    bool IsCheckBox() const { return LOWORD(Style()) == BS_AUTOCHECKBOX; }
    bool IsDefault() const { return LOWORD(Style()) == BS_DEFPUSHBUTTON; }
    bool IsChecked() const { return m_checked; }

    /// Makes it stand out from its neighbours.
    void SetProminent(bool prominent);

    /// Toggles a check box, and posts WM_COMMAND to the parent.
    void Click();

private:
    void Paint(HDC dc, const RECT& client) override;
    void OnPenDown(POINT point) override;
    void OnPenMove(POINT point) override;
    void OnPenUp(POINT point) override;

    void PaintPushButton(HDC dc, const RECT& client) const;
    void PaintCheckBox(HDC dc, const RECT& client) const;
    void SetPressed(bool pressed);

    bool m_prominent = false;
    bool m_pressed = false;
    bool m_checked = false;
};
