#include "ui/controls/SkinnedText.h"

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"

void DrawSkinnedText(HDC dc, const LabelSkin& skin, std::u16string_view text, const RECT& rect, UINT format) {
    if (skin.backgroundImage.IsNamed())
        DrawTransparentBitmap(dc, {rect.left, rect.top}, skin.backgroundImage.Get());
    else if (skin.background != CLR_NONE)
        FillSolidRect(dc, rect, skin.background);

    const UINT align = skin.align == TextAlign::Center  ? DT_CENTER
                       : skin.align == TextAlign::Right ? DT_RIGHT
                                                        : DT_LEFT;
    const TextSelector style(dc, FontOrDefault(skin.font).get(), skin.color);
    DrawTextW(dc, text, rect, format | align);
}

int MeasureSkinnedText(const LabelSkin& skin, std::u16string_view text, int width, UINT format) {
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    const ScopedSelection font(dc.get(), FontOrDefault(skin.font).get());
    RECT rect = RECT::At(0, 0, width, 0);
    DrawTextW(dc.get(), text, rect, format | DT_CALCRECT);
    return rect.Height();
}
