#include "app/voice/WmpPlayer.h"

#include "ui/util/DebugLog.h"

HRESULT WmpPlayer::Play(std::u16string_view path) {
    if (path.empty())
        return E_INVALIDARG;
    m_player.SetUrl(path);
    return S_OK;
}

HRESULT WmpPlayer::Pause() {
    if (m_player.State() != PlayState::Playing)
        return E_FAIL;
    m_player.Pause();
    return S_OK;
}

HRESULT WmpPlayer::Resume() {
    if (m_player.State() != PlayState::Paused)
        return E_FAIL;
    m_player.Resume();
    return S_OK;
}

HRESULT WmpPlayer::Stop() {
    m_player.Close();
    return S_OK;
}

HRESULT WmpPlayer::GetPlayState(PlayState& state) const {
    state = m_player.State();
    return S_OK;
}

HRESULT WmpPlayer::GetDuration(double& seconds) const {
    const auto duration = m_player.Duration();
    seconds = duration.value_or(0);
    return duration ? S_OK : E_FAIL;
}

HRESULT WmpPlayer::GetPosition(double& seconds) const {
    seconds = m_player.Position();
    return S_OK;
}

HRESULT WmpPlayer::SetListener(PlayStateListener listener) {
    const std::scoped_lock lock(m_listenerMutex);
    m_listener = std::move(listener);
    return S_OK;
}

void WmpPlayer::PlayStateChange(PlayState state) {
    const std::scoped_lock lock(m_listenerMutex);
    if (m_listener)
        m_listener(state);
}

void WmpPlayer::Error() {
    // The player has stopped by itself. Stopping it from here could hit the next note, which may be playing by now.
    LogFailure();
    PlayStateChange(PlayState::Undefined);
}
