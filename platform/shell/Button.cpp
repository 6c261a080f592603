/*
 * Draws push buttons and check boxes and turns pen strokes into clicks. The pen methods keep
 * m_pressed equal to whether the pen is over the client area, and lifting it there ends in Click,
 * which toggles a check box and posts WM_COMMAND to the parent. A change of state repaints through
 * Invalidate.
 */
#include "platform/shell/Button.h"

#include <utility>

#include "platform/shell/Look.h"

namespace {

constexpr int kTextMargin = 2;
constexpr int kBoxSize = 18, kBoxRadius = 4, kBoxMargin = 6, kBoxOutline = 2;

}  // namespace

void Button::SetProminent(bool prominent) {
    m_prominent = prominent;
    Invalidate();
}

void Button::Click() {
    // For a push button the left operand is false, so m_checked stays false however often it is
    // clicked.
    m_checked = IsCheckBox() && !m_checked;
    Invalidate();
    // Posted, not sent, so the parent acts on it from its message loop, after Click has returned.
    PostMessageW(GetParent(Window()), WM_COMMAND, WORD(GetWindowLongW(Window(), GWL_ID)), Window());
}

void Button::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kPaper);
    if (IsCheckBox())
        PaintCheckBox(dc, client);
    else
        PaintPushButton(dc, client);
}

void Button::PaintPushButton(HDC dc, const RECT& client) const {
    // Pressed wins over prominent, so a prominent button still shows the pen.
    const COLORREF face = m_pressed ? theme::kPressed : m_prominent ? theme::kAccent : theme::kTint;
    FillRounded(dc, client, look::kCornerRadius, face);
    look::DrawLabel(dc, Text(), client.Inset(kTextMargin, 0), look::kCommandFont,
                    face == theme::kTint ? theme::kPressed : theme::kOnBar, DT_CENTER);
}

void Button::PaintCheckBox(HDC dc, const RECT& client) const {
    if (m_pressed || m_prominent)
        FillRounded(dc, client, look::kCornerRadius, theme::kTint);
    const RECT box = RECT::At(kBoxMargin, (client.Height() - kBoxSize) / 2, kBoxSize, kBoxSize);
    // An unchecked box is two fills: the second, inset by 2 with radius 4 - 2 = 2, leaves an even
    // outline.
    FillRounded(dc, box, kBoxRadius, m_checked ? theme::kAccent : theme::kMuted);
    if (m_checked)
        StrokeLine(dc, {box.left, box.top}, {{4.5, 9}, {7.5, 12}, {13.5, 5.5}}, look::kStrokeWidth, theme::kOnBar);
    else
        FillRounded(dc, box.Inset(kBoxOutline, kBoxOutline), kBoxRadius - kBoxOutline, theme::kPaper);
    look::DrawLabel(dc, Text(), {box.right + kBoxMargin + kTextMargin, 0, client.right, client.bottom}, look::kBodyFont,
                    theme::kInk);
}

void Button::OnPenDown(POINT) {
    SetPressed(true);
}

void Button::OnPenMove(POINT point) {
    SetPressed(GetClientRect(Window()).Contains(point));
}

void Button::OnPenUp(POINT point) {
    SetPressed(false);
    if (GetClientRect(Window()).Contains(point))
        Click();
}

void Button::SetPressed(bool pressed) {
    if (std::exchange(m_pressed, pressed) != pressed)
        Invalidate();
}
