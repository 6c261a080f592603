#pragma once

// Small skin files, written into the test's \Windows.

#include <functional>
#include <string>

#include "ui/skin/SkinImage.h"

/// Writes a 24-bit BMP file, and answers it as a bitmap of the cache.
SkinBitmap WriteBitmap(const std::u16string& name, SIZE size, const std::function<COLORREF(int x, int y)>& colorAt);
SkinBitmap WriteBitmap(const std::u16string& name, SIZE size, COLORREF color);

void WriteSkinFile(const std::u16string& name, const std::string& content);

inline constexpr WCHAR kTestSkin[] = u"test_skin.xml";
inline constexpr COLORREF kFieldColor = RGB(255, 240, 200);
inline constexpr COLORREF kButtonColor = RGB(0, 120, 216);
inline constexpr COLORREF kFocusedButtonColor = RGB(0, 160, 80);
inline constexpr COLORREF kArrowColor = RGB(224, 128, 32);

/// A main skin with a menu of that look, the editor's page, the new place's page with its message box, and texts.
void WriteTestSkin(int menuLook = 0);
