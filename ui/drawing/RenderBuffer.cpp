/*
 * Pairs a screen-compatible bitmap with a memory context that draws on it.
 */
#include "ui/drawing/RenderBuffer.h"

#include "ui/util/DebugLog.h"

bool RenderBuffer::Create(HDC reference, int width, int height) {
    Free();
    // Without a reference the bitmap stays null and the failure path below is taken.
    if (reference)
        m_bitmap.reset(CreateCompatibleBitmap(reference, width, height));
    if (!m_bitmap) {
        LogFailure();
        return false;
    }
    m_dc.emplace(m_bitmap.get());
    return true;
}

void RenderBuffer::Free() {
    // The context goes first, as it has the bitmap selected.
    m_dc.reset();
    m_bitmap.reset();
}
