/*
 * Draws the title bar and the idle screen on a device context that the caller supplies. It keeps
 * no state between calls: the arguments decide the whole picture. Each part is painted over the
 * one before, so backgrounds come first and text last.
 */
#include "phone/Furniture.h"

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Smooth.h"
#include "platform/graphics/Theme.h"

namespace {

constexpr int kMargin = 10;
constexpr int kBusySignWidth = 26;
// DT_NOPREFIX shows an "&" in a title as it is, and DT_END_ELLIPSIS shortens a title that is too
// long. DT_VCENTER works only together with DT_SINGLELINE.
constexpr UINT kOneLine = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

void Write(HDC screen, std::u16string_view text, const RECT& area, UINT align, LONG size, LONG weight, COLORREF color) {
    // A negative height sets the size of the characters and not of the line. The font is declared
    // before the selection, so it is deselected before it is deleted.
    const UniqueFont font(CreateFontIndirectW({.lfHeight = -size, .lfWeight = weight, .lfFaceName = theme::kFace}));
    const ScopedSelection selection(screen, font.get());
    SetBkMode(screen, TRANSPARENT);
    SetTextColor(screen, color);
    DrawTextW(screen, text, area, kOneLine | align);
}

POINT Centre(const RECT& area) {
    return {area.left + area.Width() / 2, area.top + area.Height() / 2};
}

void DrawDoneButton(HDC screen, DoneButton button, ButtonState state) {
    if (state == ButtonState::Pressed)
        FillSolidRect(screen, kDoneButton, theme::kAccent);
    const COLORREF color = state == ButtonState::Disabled ? theme::kMuted : theme::kOnBar;
    // Any kind but SHDB_SHOW gets the cross drawn below. The caller has already ruled out an
    // absent button.
    if (button == SHDB_SHOW)
        return Write(screen, u"OK", kDoneButton.Moved(0, 1), DT_CENTER, 14, FW_BOLD, color);
    constexpr double kArm = 4.5;
    StrokeLine(screen, Centre(kDoneButton), {{-kArm, -kArm}, {kArm, kArm}}, 1.8, color);
    StrokeLine(screen, Centre(kDoneButton), {{-kArm, kArm}, {kArm, -kArm}}, 1.8, color);
}

/// An hourglass. It stands still, so that a waiting phone does no work.
void DrawBusySign(HDC screen, POINT centre) {
    // One stroke that ends where it began; its two diagonals cross at the centre and make the
    // waist. It spans 9 by 13 pixels.
    StrokeLine(
        screen, centre,
        {{-4.5, -6.5}, {4.5, -6.5}, {4.5, -4}, {-4.5, 4}, {-4.5, 6.5}, {4.5, 6.5}, {4.5, 4}, {-4.5, -4}, {-4.5, -6.5}},
        1.3, theme::kOnBar);
}

void DrawMapPin(HDC screen, POINT centre) {
    // A rounded square whose corner radius is half its side is a disc; `y` shifts it down from the
    // centre.
    const auto disc = [&](int y, int radius, COLORREF color) {
        FillRounded(screen, RECT::At(centre.x - radius, centre.y + y - radius, 2 * radius, 2 * radius), radius, color);
    };
    disc(0, 44, theme::kTint);
    StrokeLine(screen, centre, {{-10, 2}, {0, 20}, {10, 2}, {0, 2}, {0, 16}}, 8, theme::kAccent);
    // The head covers the top of the point drawn before it. The small disc has the tint of the
    // background and so looks like a hole.
    disc(-7, 17, theme::kAccent);
    disc(-7, 7, theme::kTint);
}

}  // namespace

void DrawTitleBar(HDC screen, const TitleBar& bar) {
    FillSolidRect(screen, kTitleBar, theme::kBar);
    // The title stops at the button's place even when there is no button, so it does not change
    // length when one appears. The busy sign takes another 26 pixels from its end.
    RECT room{kMargin, 0, kDoneButton.left, kBarHeight};
    if (bar.busy) {
        room.right -= kBusySignWidth;
        DrawBusySign(screen, Centre({room.right, 0, kDoneButton.left, kBarHeight}));
    }
    Write(screen, bar.title, room.Moved(0, 1), DT_LEFT, 14, FW_MEDIUM, theme::kOnBar);
    if (bar.buttonState != ButtonState::Absent)
        DrawDoneButton(screen, bar.button, bar.buttonState);
}

void DrawIdleScreen(HDC screen, ButtonState button) {
    FillSolidRect(screen, {0, 0, kScreenWidth, kScreenHeight}, theme::kBar);
    FillSolidRect(screen, kWorkArea, theme::kPaper);
    // Without a button the pin and the name are left out too.
    if (button == ButtonState::Absent)
        return;
    DrawMapPin(screen, {kScreenWidth / 2, 106});
    Write(screen, u"Viravudi", RECT::At(0, 160, kScreenWidth, 32), DT_CENTER, 22, FW_MEDIUM, theme::kInk);
    // Half the height, 22, as the radius makes the ends half circles.
    FillRounded(screen, kJournalButton, kJournalButton.Height() / 2,
                button == ButtonState::Pressed ? theme::kPressed : theme::kAccent);
    Write(screen, u"Open journal", kJournalButton, DT_CENTER, 15, FW_MEDIUM, theme::kOnBar);
}
