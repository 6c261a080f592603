/*
 * Passes a control's repaint requests to its window and loads images from one folder shared by all
 * controls.
 */
#include "ui/controls/BmpBase.h"

#include "ui/drawing/ScreenGeometry.h"
#include "ui/layout/LayoutItem.h"

namespace {

std::u16string imageFolder;

}  // namespace

void CBmpBase::Create(HWND window, std::u16string_view name) {
    m_window = window;
    m_name = name;
}

// Hiding drops a press, so a control shown again does not come back pressed.
void CBmpBase::Show(bool visible) {
    m_visible = visible;
    if (!visible)
        m_pressed = false;
}

void CBmpBase::NotifySizeChanged() {
    if (m_sizeListener)
        m_sizeListener->OnChildHeightChanged(nullptr, GetHeight());
}

void CBmpBase::Invalidate() {
    if (m_visible)
        InvalidateArea(m_rect);
}

// Controls keep unrotated coordinates, while the window needs rotated ones.
void CBmpBase::InvalidateArea(const RECT& area) const {
    const RECT rotated = RotateRect(area);
    if (m_window)
        InvalidateRect(m_window, &rotated);
}

void CBmpBase::SetImageFolder(std::u16string_view folder) {
    imageFolder = folder;
}

// The folder must end in a separator, as none is added.
UniqueBitmap CBmpBase::LoadImage(std::u16string_view fileName) {
    return UniqueBitmap(SHLoadDIBitmap(std::u16string(imageFolder).append(fileName)));
}

IBmpHost& CBmpBase::Host() const {
    static struct : IBmpHost {
    } nobody;
    return m_host ? *m_host : nobody;
}
