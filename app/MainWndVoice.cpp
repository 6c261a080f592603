// The recorder and the player that the screens share.

#include "app/MainWnd.h"
#include "app/WindowMessages.h"
#include "ui/util/DebugLog.h"

namespace {

/// Answers whether it was a success.
bool LogIfFailed(HRESULT result, SourceLine where = {}) {
    if (FAILED(result))
        LogFailure(result, where);
    return SUCCEEDED(result);
}

// Without a player, E_FAIL stands in for the result, so that case is logged and gives 0 like a
// failed call. The fraction of a millisecond is cut off: 2.5 seconds become 2500.
DWORD MillisecondsOf(const std::optional<VelmoMediaPlayer>& player,
                     HRESULT (VelmoMediaPlayer::*getSeconds)(double&) const) {
    double seconds = 0;
    return LogIfFailed(player ? (*player.*getSeconds)(seconds) : E_FAIL) ? DWORD(seconds * 1000.0) : 0;
}

}  // namespace

// The recorder is made at the first recording and kept for later ones. A recording that still runs
// is stopped first, so a new one replaces it.
bool MainWnd::VoiceRecord(std::u16string_view path) {
    DebugLog(u"MainWnd::VoiceRecord");
    if (!m_recorder && !CreateRecorder())
        return false;
    if (m_recorder->IsRecording())
        VoiceRecordStop();
    if (FAILED(m_recorder->Start(path))) {
        LogFailure(path);
        return false;
    }
    DebugLog(u"Record start. %s", path);
    return true;
}

bool MainWnd::CreateRecorder() {
    // A recorder whose Create failed is thrown away at once. The other methods can thus take a
    // filled m_recorder as a usable one, and the next VoiceRecord tries again.
    if (!LogIfFailed(m_recorder.emplace().Create())) {
        m_recorder.reset();
        return false;
    }
    DebugLog(u"VelmoRecorder create.");
    return true;
}

void MainWnd::VoiceRecordStop() {
    DebugLog(u"MainWnd::VoiceRecordStop");
    if (!m_recorder) {
        LogFailure();
    } else if (m_recorder->IsRecording()) {
        LogIfFailed(m_recorder->Stop());
        DebugLog(u"Record stop.");
    }
}

bool MainWnd::IsVoiceRecording() const {
    return m_recorder && m_recorder->IsRecording();
}

DWORD MainWnd::GetVoiceRecordElapsed() const {
    return m_recorder ? m_recorder->ElapsedMilliseconds() : 0;
}

bool MainWnd::WaitForVoiceRecordFile(DWORD milliseconds) const {
    // Without a recorder no file can be on its way, so the wait counts as over. NoteRecording
    // passes 0 to ask without waiting and INFINITE to wait.
    return !m_recorder || m_recorder->WaitForFile(milliseconds);
}

bool MainWnd::VoicePlay(std::u16string_view path, AcView& listener, int code) {
    DebugLog(u"MainWnd::VoicePlay");
    if (!m_player && !CreatePlayer())
        return false;

    PlayState state{};
    const HRESULT result = m_player->GetPlayState(state);
    DebugLog(u"MediaPlayer State : %d  %08X", state, result);
    // The same note, paused, goes on where it was, and keeps the listener and code of the call
    // that started it. Any other case stops the player and starts from the beginning.
    if (state == PlayState::Paused && EqualNoCase(path, m_playingPath)) {
        LogIfFailed(m_player->Resume());
        DebugLog(u"Voice resume.");
        return true;
    }

    VoicePlayStop();
    // Both are set before Play, as the end may be reported before Play returns. The code goes
    // first because MediaEventListener acts as soon as it finds a listener.
    m_playbackCode = code;
    m_playbackListener = &listener;
    if (!LogIfFailed(m_player->Play(path)))
        LogFailure(path);
    m_playingPath = path;
    DebugLog(u"Voice play. %s", path);
    return true;
}

bool MainWnd::CreatePlayer() {
    if (!LogIfFailed(m_player.emplace().Create()) ||
        !LogIfFailed(m_player->SetListener([this](PlayState state) { MediaEventListener(state); }))) {
        m_player.reset();
        return false;
    }
    DebugLog(u"VelmoMediaPlayer create.");
    return true;
}

// The path stays in m_playingPath, which is how VoicePlay recognises the note and resumes it.
bool MainWnd::VoicePlayPause() {
    DebugLog(u"MainWnd::VoicePlayPause");
    if (!m_player) {
        LogFailure();
        return false;
    }
    LogIfFailed(m_player->Pause());
    DebugLog(u"Voice pause.");
    return true;
}

void MainWnd::VoicePlayStop() {
    DebugLog(u"MainWnd::VoicePlayStop");
    if (!m_player)
        return;
    LogIfFailed(m_player->Stop());
    // With the path cleared, playing the same note again starts it afresh.
    m_playingPath.clear();
    DebugLog(u"Voice stop.");
}

DWORD MainWnd::GetVoiceDuration() const {
    DebugLog(u"MainWnd::GetVoiceDuration");
    return MillisecondsOf(m_player, &VelmoMediaPlayer::GetDuration);
}

DWORD MainWnd::GetVoicePosition() const {
    DebugLog(u"MainWnd::GetVoicePosition");
    return MillisecondsOf(m_player, &VelmoMediaPlayer::GetPosition);
}

void MainWnd::MediaEventListener(PlayState state) {
    DebugLog(u"%s(%u)", "MainWnd::MediaEventListener", state);
    // A note that cannot be played has ended too, or its screen would wait for that for ever.
    if (state != PlayState::MediaEnded && state != PlayState::Undefined)
        return;
    // The exchange takes the listener away, so one playback reports its end once, even if both
    // states arrive. Posting leaves the screen's reaction to the window's own thread instead of
    // running it inside the player's callback.
    if (AcView* view = m_playbackListener.exchange(nullptr))
        PostMessageW(GetHandle(), WM_VIEW_MESSAGE, reinterpret_cast<WPARAM>(view), m_playbackCode);
}

void MainWnd::DestroyVoice() {
    if (m_recorder) {
        m_recorder.reset();
        DebugLog(u"VelmoRecorder destroy.");
    }
    if (m_player) {
        m_player.reset();
        DebugLog(u"VelmoMediaPlayer destroy.");
    }
}
