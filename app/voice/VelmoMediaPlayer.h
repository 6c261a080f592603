#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/audio/PlayState.h"
#include "platform/base/Types.h"

class WmpPlayer;

/// Called on the player's own thread with each new state, and with Undefined when a note cannot be played.
using PlayStateListener = std::function<void(PlayState)>;

/// Plays voice notes. Until Create, its calls answer E_FAIL.
class VelmoMediaPlayer {
public:
    VelmoMediaPlayer();
    ~VelmoMediaPlayer();

    HRESULT Create();

    /// From the beginning. That the file or the speaker failed is told to the listener.
    HRESULT Play(std::u16string_view path);

    /// These two fail unless it is playing, or paused.
    HRESULT Pause();
    HRESULT Resume();

    /// Also lets go of the note.
    HRESULT Stop();

    HRESULT GetPlayState(PlayState& state) const;

    /// Fails when there is no note.
    HRESULT GetDuration(double& seconds) const;
    HRESULT GetPosition(double& seconds) const;

    /// An empty listener removes the present one, which is not called once this has returned.
    HRESULT SetListener(PlayStateListener listener);

private:
    std::unique_ptr<WmpPlayer> m_engine;
};
