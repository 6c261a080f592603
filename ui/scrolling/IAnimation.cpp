#include "ui/scrolling/IAnimation.h"

#include "ui/scrolling/AnimationManager.h"

IAnimation::~IAnimation() {
    if (m_running)
        m_manager->Forget(*this);
}
