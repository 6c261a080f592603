#include "ui/scrolling/AcScrollView.h"

#include "platform/windows/Display.h"
#include "ui/scrolling/AnimationManager.h"

AcScrollView::AcScrollView() {
    m_drag.Init(m_position);
    m_scroll.SetOwner(this);
    SetViewport(RECT::At(0, 0, kWorkArea.Width(), kWorkArea.Height()));
}

void AcScrollView::StopScrolling() {
    AnimationManager::Instance().Remove(m_scroll);
}

bool AcScrollView::OnLButtonDown(POINT pen, CBmpBase*& pressed) {
    m_drag.SetThreshold(AcView::OnLButtonDown(pen, pressed) ? kDragThreshold : 0);
    m_pressed = true;
    m_drag.Begin(pen);
    StopScrolling();
    m_scroll.Press(pen);
    return true;
}

bool AcScrollView::OnMouseMove(POINT pen) {
    if (AcView::OnMouseMove(pen))
        m_pressed = false;
    if (m_pressed) {
        m_drag.Move(pen);
        m_scroll.Drag(pen);
        if (m_drag.IsDragging())
            InvalidateAll();
    }
    return true;
}

bool AcScrollView::OnLButtonUp(POINT pen) {
    m_pressed = false;
    m_drag.End();
    AnimationManager::Instance().Add(m_scroll);
    m_scroll.Release();
    return AcView::OnLButtonUp(pen);
}
