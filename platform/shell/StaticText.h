/*
 * Paints a control's text in its own font, wrapped at words, with ampersands shown literally and
 * an ellipsis where room runs out.
 */
#pragma once

#include "platform/shell/Control.h"
#include "platform/shell/Look.h"

/// The class "STATIC": wrapped text.
class StaticText : public Control {
    void Paint(HDC dc, const RECT& client) override {
        FillSolidRect(dc, client, theme::kPaper);
        const ScopedSelection font(dc, Font());
        SetTextColor(dc, theme::kInk);
        DrawTextW(dc, Text(), client, DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS);
    }
};
