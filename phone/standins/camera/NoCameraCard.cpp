/*
 * Draws a text card with GDI and converts it to a Scene, so that it can stand in for a camera's
 * picture.
 */
#include <libyuv.h>

#include "phone/standins/camera/Scene.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Theme.h"

namespace {

void Write(HDC dc, std::u16string_view text, LONG top, const LOGFONT& description, COLORREF color) {
    constexpr LONG kMargin = 20;
    const UniqueFont font(CreateFontIndirectW(description));
    const ScopedSelection selection(dc, font.get());
    SetTextColor(dc, color);
    DrawTextW(dc, text, RECT{kMargin, top, Scene::kSide - kMargin, Scene::kSide}, DT_CENTER | DT_WORDBREAK);
}

}  // namespace

Scene NoCameraCard() {
    // The negative height puts the top row first, as in a Scene. Rows of 24-bit pixels are padded
    // to four bytes, hence bmWidthBytes as the stride below.
    const UniqueBitmap bitmap(CreateDIBSection({Scene::kSide, -Scene::kSide, 24}));
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const ScopedSelection selection(dc.get(), bitmap.get());
    FillSolidRect(dc.get(), {0, 0, Scene::kSide, Scene::kSide}, theme::kTint);
    SetBkMode(dc.get(), TRANSPARENT);
    Write(dc.get(), u"No camera", 130, {.lfHeight = -48, .lfWeight = FW_BOLD}, theme::kInk);
    Write(dc.get(), u"Connect one, or give the\nphone a picture file", 205, {.lfHeight = -26}, theme::kMuted);

    const BITMAP card = *GetObject(bitmap.get());
    Scene scene;
    // RGB24 means blue first in libyuv, which is how GDI stores 24-bit pixels.
    libyuv::RGB24ToARGB(card.Row(0), card.bmWidthBytes, scene.pixels.data(), Scene::kStride, Scene::kSide,
                        Scene::kSide);
    return scene;
}
