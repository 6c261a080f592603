#pragma once

// What the shell's windows draw alike.

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Smooth.h"
#include "platform/graphics/Theme.h"

namespace look {

inline constexpr int kCornerRadius = 6;
inline constexpr double kStrokeWidth = 1.8;

/// The height of a target that a finger can hit.
inline constexpr int kTouchHeight = 34;

inline const LOGFONT kBodyFont{};
inline const LOGFONT kCommandFont{-14, FW_MEDIUM};
inline const LOGFONT kCaptionFont{-16, FW_MEDIUM};

/// One line, in the middle of the rectangle's height, cut with an ellipsis.
void DrawLabel(HDC dc, std::u16string_view text, const RECT& rect, const LOGFONT& font, COLORREF color,
               UINT alignment = DT_LEFT);

SIZE MeasureText(std::u16string_view text, const LOGFONT& font, int wrapWidth = 0);

}  // namespace look
