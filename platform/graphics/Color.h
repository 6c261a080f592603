/*
 * Packs colours into one number, takes them apart, and converts them to and from 16-bit pixels.
 */
#pragma once

#include "platform/base/Types.h"

/// 0x00BBGGRR.
using COLORREF = DWORD;

// RGB leaves the top byte zero, so it never yields this value.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
    return red | green << 8 | blue << 16;
}

constexpr BYTE GetRValue(COLORREF color) {
    return BYTE(color);
}

constexpr BYTE GetGValue(COLORREF color) {
    return BYTE(color >> 8);
}

constexpr BYTE GetBValue(COLORREF color) {
    return BYTE(color >> 16);
}

constexpr WORD ToRgb565(COLORREF color) {
    return WORD((GetRValue(color) >> 3) << 11 | (GetGValue(color) >> 2) << 5 | GetBValue(color) >> 3);
}

// The high bits are repeated below, so full stays full: 31 gives 248 | 7 = 255.
constexpr COLORREF FromRgb565(WORD pixel) {
    const int red = pixel >> 11, green = pixel >> 5 & 0x3F, blue = pixel & 0x1F;
    return RGB(BYTE(red << 3 | red >> 2), BYTE(green << 2 | green >> 4), BYTE(blue << 3 | blue >> 2));
}
