#pragma once

#include <memory>

#include "platform/graphics/Gdi.h"

using SharedFont = std::shared_ptr<GdiFont>;

/// The main skin's font and text colours, for the controls that have none of their own.
struct SkinDefaults {
    static SkinDefaults& Instance();

    SharedFont font;
    COLORREF color = CLR_NONE;
    COLORREF selectedColor = CLR_NONE;
    COLORREF disabledColor = CLR_NONE;
};

inline const SharedFont& FontOrDefault(const SharedFont& own) {
    return own ? own : SkinDefaults::Instance().font;
}
