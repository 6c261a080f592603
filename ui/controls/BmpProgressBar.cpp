#include "ui/controls/BmpProgressBar.h"

#include "ui/drawing/Drawing.h"
#include "ui/util/DebugLog.h"

void CBmpProgressBar::Draw(HDC dc, const RECT& paintRect) {
    if (!Meets(paintRect))
        return;
    const Skin& skin = GetSkin();
    RECT bar = GetRect().Inset(skin.inset, skin.inset);
    DrawRectangle(dc, bar, skin.trackColor, skin.trackColor);
    if (m_range == 0) {
        LogFailure();
        return;
    }

    bar.right = int(float(bar.left) + std::clamp(m_position / m_range, 0.0f, 1.0f) * float(bar.Width()));
    if (!bar.IsEmpty())
        DrawRectangle(dc, bar, skin.barColor, skin.barColor);
}
