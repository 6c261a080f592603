#pragma once

class AnimationManager;
class IBmpHost;

/// Something that the message loop steps once for each frame, from AnimationManager::Add until it ends.
class IAnimation {
public:
    IAnimation() = default;
    IAnimation(const IAnimation&) = delete;

    /// One that is still running leaves its manager without further notice.
    virtual ~IAnimation();

    /// Who is told OnAnimationEnd; may be null.
    void SetOwner(IBmpHost* owner) { m_owner = owner; }
    bool IsRunning() const { return m_running; }

    /// How many steps it has made since it was added.
    int GetFrame() const { return m_frame; }

protected:
    /// Null before it was first added.
    AnimationManager* GetManager() const { return m_manager; }

private:
    friend class AnimationManager;

    /// False refuses to run.
    virtual bool Start() = 0;

    /// False when it has finished; Finish follows.
    virtual bool Step() = 0;
    virtual void Finish() {}

    /// It was removed before it had finished.
    virtual void Stop() {}

    IBmpHost* m_owner = nullptr;
    AnimationManager* m_manager = nullptr;
    bool m_running = false;
    int m_frame = 0;
};
