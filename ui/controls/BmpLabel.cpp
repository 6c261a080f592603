#include "ui/controls/BmpLabel.h"

#include "platform/graphics/Fonts.h"
#include "ui/controls/SkinnedText.h"
#include "ui/util/SystemHelpers.h"

void CBmpLabel::SetText(std::u16string_view text) {
    if (text == m_text)
        return;
    m_text = text;
    if (m_autoHeight) {
        Invalidate();  // it may be about to shrink
        FitHeight();
    }
    Invalidate();
}

void CBmpLabel::SetTextFromResource(UINT id) {
    SetText(LoadText(id));
}

void CBmpLabel::SetAutoHeight(bool on) {
    m_autoHeight = on;
    if (on)
        FitHeight();
    else
        SetRect(GetSkin().rect);
}

void CBmpLabel::DrawTextAt(std::u16string_view text, HDC dc, POINT at) const {
    DrawSkinnedText(dc, GetSkin(), text, RECT::At(at.x, at.y, GetWidth(), GetHeight()), TextFormat());
}

int CBmpLabel::MeasureText(const RECT& rect, std::u16string_view text) const {
    return MeasureSkinnedText(GetSkin(), text, rect.Width(), TextFormat());
}

void CBmpLabel::Draw(HDC dc, const RECT& paintRect) {
    if (Meets(paintRect))
        DrawTextAt(m_text, dc, {GetX(), GetY()});
}

void CBmpLabel::Paint(HDC dc) {
    if (IsVisible())
        Draw(dc, GetRect());
}

bool CBmpLabel::OnLButtonDown(POINT pen) {
    SetPressed(m_listener && HitTest(pen));
    return IsPressed();
}

bool CBmpLabel::OnLButtonUp(POINT pen) {
    const bool clicked = m_listener && IsPressed() && HitTest(pen);
    SetPressed(false);
    if (clicked)
        m_listener->OnLabelClicked(*this);
    return clicked;
}

UINT CBmpLabel::TextFormat() const {
    return DT_NOPREFIX | (m_wordWrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void CBmpLabel::FitHeight() {
    SetHeight(MeasureText(GetSkin().rect, m_text));
}
