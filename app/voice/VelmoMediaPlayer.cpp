#include "app/voice/VelmoMediaPlayer.h"

#include "app/voice/WmpPlayer.h"

VelmoMediaPlayer::VelmoMediaPlayer() = default;
VelmoMediaPlayer::~VelmoMediaPlayer() = default;

HRESULT VelmoMediaPlayer::Create() {
    m_engine = std::make_unique<WmpPlayer>();
    return S_OK;
}

HRESULT VelmoMediaPlayer::Play(std::u16string_view path) {
    return m_engine ? m_engine->Play(path) : E_FAIL;
}

HRESULT VelmoMediaPlayer::Pause() {
    return m_engine ? m_engine->Pause() : E_FAIL;
}

HRESULT VelmoMediaPlayer::Resume() {
    return m_engine ? m_engine->Resume() : E_FAIL;
}

HRESULT VelmoMediaPlayer::Stop() {
    return m_engine ? m_engine->Stop() : E_FAIL;
}

HRESULT VelmoMediaPlayer::GetPlayState(PlayState& state) const {
    return m_engine ? m_engine->GetPlayState(state) : E_FAIL;
}

HRESULT VelmoMediaPlayer::GetDuration(double& seconds) const {
    return m_engine ? m_engine->GetDuration(seconds) : E_FAIL;
}

HRESULT VelmoMediaPlayer::GetPosition(double& seconds) const {
    return m_engine ? m_engine->GetPosition(seconds) : E_FAIL;
}

HRESULT VelmoMediaPlayer::SetListener(PlayStateListener listener) {
    return m_engine ? m_engine->SetListener(std::move(listener)) : E_FAIL;
}
