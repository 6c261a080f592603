#pragma once

#include <functional>
#include <optional>

#include "platform/windows/Messages.h"
#include "ui/drawing/RenderBuffer.h"
#include "ui/scrolling/IAnimation.h"
#include "ui/util/PtrList.h"

/// Posted when an animation is added, only to wake the message loop.
inline constexpr UINT WM_ANIMATION_WAKE_UP = 4036;

/// The running animations, which it does not own. The main window holds the only one, for as long as there are views.
class AnimationManager {
public:
    AnimationManager();
    AnimationManager(const AnimationManager&) = delete;
    ~AnimationManager();

    static AnimationManager& Instance();

    void SetWindow(HWND window) { m_window = window; }

    /// Where what scrolls keeps its previous frame. The main window creates it at the screen's size.
    RenderBuffer& GetBuffer() { return m_buffer; }

    /// False when it is running already, or refuses to start.
    bool Add(IAnimation& animation);
    void Remove(IAnimation& animation);
    void RemoveAll();
    int GetCount() const { return m_animations.GetCount(); }

    /// One frame. Animations may be added and removed while it lasts.
    void StepAll();
    void AddDirtyRect(const RECT& rect) { m_dirty = Union(m_dirty, rect); }

    /// What the last StepAll changed, if anything.
    std::optional<RECT> GetDirtyRect() const;

private:
    friend class IAnimation;

    bool Holds(IAnimation* animation) const { return m_animations.Find(animation) != m_animations.end(); }
    void ForEachRunning(const std::function<void(IAnimation&)>& visit);
    void Forget(IAnimation& animation);
    void Step(IAnimation& animation);

    RenderBuffer m_buffer;
    HWND m_window{};
    PtrList<IAnimation*> m_animations;
    RECT m_dirty{};
};
