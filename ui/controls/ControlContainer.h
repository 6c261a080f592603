#pragma once

#include "ui/controls/BmpControlList.h"
#include "ui/skin/BmpBuilder.h"

/// What views and panels share: a list of controls, among which they keep the focus.
class ControlContainer : public IBmpHost {
public:
    CBmpControlList& GetControls() { return m_controls; }
    const CBmpControlList& GetControls() const { return m_controls; }

    /// Puts a control of the skin on top of those added so far. Null when the skin has none of that name and class.
    template <typename Control = CBmpBase>
    Control* AddSkinControl(const BmpBuilder& builder, std::u16string_view name) {
        Control* control = builder.FindControl<Control>(name);
        m_controls.Add(control);
        return control;
    }

    bool IsFocused(const CBmpBase& control) override { return m_controls.GetFocus() == &control; }
    void MoveFocus(CBmpBase&, FocusDirection direction) override { m_controls.MoveFocus(direction, Repaint::Yes); }
    void SetFocus(CBmpBase& control) override { m_controls.SetFocus(&control); }

protected:
    ~ControlContainer() = default;

private:
    CBmpControlList m_controls;
};
