#pragma once

#include <mutex>

#include "app/voice/VelmoMediaPlayer.h"
#include "platform/audio/MediaPlayer.h"

/// The engine behind VelmoMediaPlayer: the phone's media player, and the sink of its events.
class WmpPlayer final : private MediaPlayerEvents {
public:
    HRESULT Play(std::u16string_view path);
    HRESULT Pause();
    HRESULT Resume();
    HRESULT Stop();

    HRESULT GetPlayState(PlayState& state) const;
    HRESULT GetDuration(double& seconds) const;
    HRESULT GetPosition(double& seconds) const;

    HRESULT SetListener(PlayStateListener listener);

private:
    void PlayStateChange(PlayState state) override;
    void Error() override;

    std::mutex m_listenerMutex;
    PlayStateListener m_listener;
    MediaPlayer m_player{*this};  // last, so that its events end first
};
