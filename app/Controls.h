#pragma once

// A skin may lack any control. These pass over the ones that are missing.

#include <initializer_list>

#include "ui/controls/BmpLabel.h"
#include "ui/skin/BmpBuilder.h"
#include "ui/util/DebugLog.h"

/// A control that the screen draws or copies from itself, and that is therefore on no page.
template <typename Control>
Control* FindTemplate(const BmpBuilder& builder, std::u16string_view name, SourceLine where = {}) {
    Control* control = builder.FindControl<Control>(name);
    if (!control)
        LogFailure(where);
    return control;
}

inline void ShowControls(std::initializer_list<CBmpBase*> controls, bool visible) {
    for (CBmpBase* control : controls) {
        if (control)
            control->Show(visible);
    }
}

inline void EnableControls(std::initializer_list<CBmpBase*> controls, bool enabled) {
    for (CBmpBase* control : controls) {
        if (control)
            control->Enable(enabled);
    }
}

inline void InvalidateControl(CBmpBase* control) {
    if (control)
        control->Invalidate();
}

inline void SetLabelText(CBmpLabel* label, std::u16string_view text) {
    if (label)
        label->SetText(text);
}
