#include "ui/scrolling/AnimationManager.h"

#include <cassert>
#include <utility>

#include "ui/controls/IBmpHost.h"
#include "ui/util/DebugLog.h"

namespace {

AnimationManager* instance = nullptr;

}  // namespace

AnimationManager::AnimationManager() {
    instance = this;
}

AnimationManager::~AnimationManager() {
    for (IAnimation* animation : m_animations)
        animation->m_running = false;
    instance = nullptr;
}

AnimationManager& AnimationManager::Instance() {
    assert(instance);
    return *instance;
}

bool AnimationManager::Add(IAnimation& animation) {
    animation.m_manager = this;
    if (Holds(&animation) || !animation.Start()) {
        LogFailure();
        return false;
    }
    m_animations.Append(&animation);
    animation.m_running = true;
    animation.m_frame = 0;
    DebugLog(u"Add animation %08X .", &animation);
    if (m_window)
        PostMessageW(m_window, WM_ANIMATION_WAKE_UP, 0, 0);
    return true;
}

void AnimationManager::Remove(IAnimation& animation) {
    if (!Holds(&animation))
        return;
    Forget(animation);
    animation.Stop();
    DebugLog(u"Remove animation %08X .", &animation);
}

void AnimationManager::RemoveAll() {
    ForEachRunning([this](IAnimation& animation) {
        Forget(animation);
        animation.Stop();
    });
    DebugLog(u"Remove all animation.");
}

void AnimationManager::StepAll() {
    m_dirty = {};
    ForEachRunning([this](IAnimation& animation) { Step(animation); });
}

std::optional<RECT> AnimationManager::GetDirtyRect() const {
    return m_dirty.IsEmpty() ? std::nullopt : std::optional(m_dirty);
}

/// The list may change under the visits, and an animation that has left it may be gone.
void AnimationManager::ForEachRunning(const std::function<void(IAnimation&)>& visit) {
    for (IAnimation* animation : PtrList(m_animations)) {
        if (Holds(animation))
            visit(*animation);
    }
}

void AnimationManager::Forget(IAnimation& animation) {
    m_animations.Remove(m_animations.Find(&animation));
    animation.m_running = false;
}

void AnimationManager::Step(IAnimation& animation) {
    const bool goesOn = animation.Step();
    if (!Holds(&animation))
        return;
    ++animation.m_frame;
    if (goesOn)
        return;

    // It leaves the list before its owner hears of the end, so that the owner can add it again.
    Forget(animation);
    animation.Finish();
    if (animation.m_owner)
        animation.m_owner->OnAnimationEnd(animation);
    DebugLog(u"Finish animation %08X .", &animation);
}
