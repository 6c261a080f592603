#pragma once

// What labels and edit boxes share in drawing their text.

#include <string_view>

#include "ui/controls/ControlSkins.h"

/// The skin's background, and on it the text in the skin's font, colour and alignment.
void DrawSkinnedText(HDC dc, const LabelSkin& skin, std::u16string_view text, const RECT& rect, UINT format);

/// The height that the text takes in that width.
int MeasureSkinnedText(const LabelSkin& skin, std::u16string_view text, int width, UINT format);
