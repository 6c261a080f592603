#include "animation/DibSurface565.h"

bool CDibSurface565::Create(SIZE size) {
    Free();
    if (size.cy <= 0)
        return false;
    m_dc.reset(CreateCompatibleDC(nullptr));
    m_bitmap.reset(CreateDIBSection({.biWidth = size.cx, .biHeight = -size.cy, .biBitCount = 16}));
    const std::optional<BITMAP> bitmap = GetObject(m_bitmap.get());
    if (!m_dc || !bitmap) {
        Free();
        return false;
    }
    SelectObject(GetDC(), m_bitmap.get());
    m_image = {bitmap->Row<WORD>(0), size.cx, size.cy, bitmap->bmWidthBytes / int{sizeof(WORD)}};
    return true;
}

void CDibSurface565::Free() {
    m_image = {};
    m_dc.reset();
    m_bitmap.reset();
}
