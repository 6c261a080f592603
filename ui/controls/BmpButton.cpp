/*
 * Turns pen and key input into clicks for the host, and draws the button to match its state. A
 * press marks the button; its release removes the mark before the host hears of the click. With
 * m_clickOnPress the click comes as the pen lands, which sets no mark, so lifting the pen does
 * nothing more.
 */
#include "ui/controls/BmpButton.h"

#include <cstdlib>

#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"
#include "ui/scrolling/ScrollDragHelper.h"

// Dropping the press means that a release after the reload does not click.
void CBmpButton::Reload(Skin skin) {
    SkinnedControl::Reload(std::move(skin));
    SetPressed(false);
}

void CBmpButton::Draw(HDC dc, const RECT& paintRect) {
    if (!Meets(paintRect))
        return;
    DrawFace(dc);
    if (!m_text.empty())
        DrawCaption(dc);
}

void CBmpButton::LoadImages() {
    const Skin& skin = GetSkin();
    for (const SkinImage* image : {&skin.normal, &skin.pressed, &skin.disabled, &skin.focused})
        image->Load();
}

// A disabled button swallows the key. A focused one also swallows the repeats of a held Return
// without another repaint.
bool CBmpButton::OnKeyDown(UINT key, LPARAM) {
    if (!IsEnabled())
        return true;
    if (!Host().IsFocused(*this))
        return false;

    const bool backward = key == VK_LEFT || key == VK_UP;
    if (backward || key == VK_RIGHT || key == VK_DOWN) {
        if (IsFocusable())
            Host().MoveFocus(*this, backward ? FocusDirection::Backward : FocusDirection::Forward);
        return IsFocusable();
    }
    if (key == VK_RETURN && !IsPressed())
        ShowPressed(true);
    return true;
}

// Needs no focus check, as only a marked button reacts.
bool CBmpButton::OnKeyUp(UINT key, LPARAM) {
    if (!IsEnabled())
        return true;
    if (key != VK_RETURN || !IsPressed())
        return false;
    ShowPressed(false);
    Host().OnButtonClick(*this);
    return true;
}

bool CBmpButton::OnLButtonDown(POINT pen) {
    m_pressY = pen.y;
    if (!HitTest(pen))
        return false;
    if (!IsEnabled())
        return true;

    if (m_clickOnPress) {
        Host().OnButtonClick(*this);
        Invalidate();
    } else {
        ShowPressed(true);
        Host().SetFocus(*this);
    }
    return true;
}

bool CBmpButton::OnLButtonUp(POINT pen) {
    if (!IsPressed())
        return false;
    // The mark goes even when the pen has left the button or dragged too far to click.
    ShowPressed(false);

    // A button that scrolls with the pen is still under it when it is lifted.
    if (!IsEnabled() || !HitTest(pen) || std::abs(pen.y - m_pressY) >= kDragThreshold)
        return false;
    Host().OnButtonClick(*this);
    return true;
}

// Disabled wins over pressed, and pressed over focused. A state without a picture uses the normal
// one, and if that is missing too, DrawFace() draws a plain box.
const SkinImage& CBmpButton::ImageForState() const {
    const Skin& skin = GetSkin();
    const SkinImage& image = !IsEnabled()              ? skin.disabled
                             : IsPressed()             ? skin.pressed
                             : Host().IsFocused(*this) ? skin.focused
                                                       : skin.normal;
    return image.bitmap.Get() ? image : skin.normal;
}

void CBmpButton::DrawFace(HDC dc) const {
    const SkinImage& image = ImageForState();
    const HBITMAP bitmap = image.bitmap.Get();
    if (!bitmap) {
        DrawRectangle(dc, GetRect(), kBlack, kWhite);
        return;
    }

    const POINT at = Centered(GetBitmapSize(bitmap), GetRect());
    // A state's picture without its own mask borrows the normal one's.
    if (const HBITMAP mask = image.mask.Get() ? image.mask.Get() : GetSkin().normal.mask.Get())
        DrawBitmapMasked(dc, at, bitmap, mask);
    else
        DrawTransparentBitmapClipped(dc, at, bitmap, RECT::At(at.x, at.y, GetWidth(), GetHeight()));
}

void CBmpButton::DrawCaption(HDC dc) const {
    const Skin& skin = GetSkin();
    const auto draw = [&](COLORREF color, const RECT& rect) {
        const TextSelector style(dc, GetFont(), color);
        DrawTextW(dc, m_text, rect, DT_CENTER | DT_VCENTER);
    };
    // Equal colours mean no shadow. It is drawn first, one pixel lower, so the caption lies on
    // top.
    if (skin.shadowColor != skin.color)
        draw(skin.shadowColor, GetRect().Moved(0, 1));
    draw(IsPressed() ? skin.pressedColor : skin.color, GetRect());
}

void CBmpButton::ShowPressed(bool pressed) {
    SetPressed(pressed);
    Invalidate();
}
