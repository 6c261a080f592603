#include "ui/controls/BmpMenu.h"
#include "ui/drawing/Drawing.h"
#include "ui/drawing/Selectors.h"
#include "ui/scrolling/Easing.h"

namespace {

constexpr int kSlideFrames = 16;
constexpr int kSnapFrames = 6;

UniqueBitmap Capture(HDC dc, const RECT& area) {
    UniqueBitmap bitmap = CreateDibSection(area.Width(), area.Height(), RowOrder::TopDown, 16);
    if (bitmap)
        BitBlt(BitmapDC(bitmap.get()), 0, 0, area.Width(), area.Height(), dc, area.left, area.top);
    return bitmap;
}

/// The top of the bitmap, as far as it fits the area.
void Restore(HDC dc, const RECT& area, const UniqueBitmap& bitmap) {
    if (bitmap)
        BitBlt(dc, area.left, area.top, area.Width(), area.Height(), BitmapDC(bitmap.get()), 0, 0);
}

}  // namespace

bool CBmpMenu::DrawTransitionFrame(HDC dc, RECT& dirty, Transition transition, int frame) {
    if (CBmpMenu* subMenu = GetOpenSubMenu())
        return subMenu->DrawTransitionFrame(dc, dirty, transition, frame);

    bool goesOn = false;
    switch (transition) {
    case Transition::MenuOpen:
        goesOn = DrawOpening(dc, frame);
        break;
    case Transition::MenuClose:
        goesOn = DrawClosing(dc, frame);
        break;
    case Transition::MenuSnap:
        goesOn = DrawScrolling(dc, frame, kSnapFrames);
        break;
    case Transition::MenuPage:
        goesOn = DrawScrolling(dc, frame, kSlideFrames);
        break;
    default:
        return false;
    }
    dirty = Union(dirty, GetRect());
    return goesOn;
}

bool CBmpMenu::DrawOpening(HDC dc, int frame) {
    if (frame == 0)
        TakeSnapshot(dc);
    if (frame > kSlideFrames) {
        m_snapshot.reset();
        return false;
    }
    DrawSnapshot(dc, EaseOutQuad(frame, 0, GetHeight(), kSlideFrames));
    return true;
}

bool CBmpMenu::DrawClosing(HDC dc, int frame) {
    if (frame == 0)
        TakeSnapshot(dc);
    DrawSnapshot(dc, GetHeight() - EaseInQuad(frame, 0, GetHeight(), kSlideFrames));
    if (frame >= kSlideFrames)
        Refresh();
    return frame < kSlideFrames;
}

bool CBmpMenu::DrawScrolling(HDC dc, int frame, int frames) {
    DrawRows(dc, m_offsetBeforeScroll + EaseOutQuad(frame, 0, m_offset - m_offsetBeforeScroll, frames));
    return frame < frames;
}

void CBmpMenu::TakeSnapshot(HDC dc) {
    m_backdrop = Capture(dc, GetRect());
    DrawMenu(dc);
    m_snapshot = Capture(dc, GetRect());
}

/// With that much of the menu standing out above its bottom edge.
void CBmpMenu::DrawSnapshot(HDC dc, int height) const {
    RECT shown = GetRect();
    Restore(dc, shown, m_backdrop);
    shown.top = shown.bottom - height;
    Restore(dc, shown, m_snapshot);
}
