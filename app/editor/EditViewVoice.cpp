// The form's voice note.

#include "app/MainWnd.h"
#include "app/TempFiles.h"
#include "app/WindowMessages.h"
#include "app/editor/EditView.h"
#include "platform/base/Files.h"
#include "ui/util/SystemHelpers.h"

namespace {

/// The progress bar's range, in milliseconds, while the player does not know the note's length.
constexpr DWORD kUnknownDuration = 100'000;

}  // namespace

bool EditView::OnTimer(UINT id) {
    if (id == TIMERID_RECORDING && m_voice == Voice::Recording)
        ContinueRecording();
    else if (id == TIMERID_PLAYING && m_voice == Voice::Playing)
        ContinuePlayback();
    return true;
}

void EditView::RecordVoice() {
    StopVoice();
    TakeRecording();
    if (!m_recording.Start())
        return LogFailure();
    SetVoiceState(Voice::Recording);
    ContinueRecording();
}

void EditView::ContinueRecording() {
    ShowProgress(m_recording.Elapsed(), kMaxVoiceLength);
    if (m_recording.HasEnded())
        StopRecording();
    else
        SetTimer(m_main.GetHandle(), TIMERID_RECORDING, kVoiceProgressInterval);
}

void EditView::StopRecording() {
    if (m_voice != Voice::Recording)
        return;
    KillTimer(m_main.GetHandle(), TIMERID_RECORDING);
    ClearProgress();
    TakeRecording();
    SetVoiceState(Voice::Idle);
}

/// Only a recording that has left a note replaces the form's.
void EditView::TakeRecording() {
    if (!m_recording.Take())
        return;
    if (MoveFileW(kDraftVoicePath, kTempVoicePath)) {
        m_voicePath = kTempVoicePath;
        DebugLog(u"New Voice : %s", m_voicePath);
    } else {
        LogFailure(kDraftVoicePath);
        DeleteTempFile(kDraftVoicePath);
    }
}

void EditView::PlayVoice() {
    if (!StartPlayback(m_voicePath))
        return;
    SetVoiceState(Voice::Playing);
    ContinuePlayback();
}

void EditView::ContinuePlayback() {
    const DWORD duration = m_main.GetVoiceDuration();
    ShowProgress(m_main.GetVoicePosition(), duration ? duration : kUnknownDuration);
    SetTimer(m_main.GetHandle(), TIMERID_PLAYING, kVoiceProgressInterval);
}

void EditView::PauseVoice() {
    KillTimer(m_main.GetHandle(), TIMERID_PLAYING);
    m_main.VoicePlayPause();
    SetVoiceState(Voice::Idle);
}

void EditView::StopVoice() {
    m_main.VoicePlayStop();
    OnPlaybackEnd();
}

void EditView::OnViewMessage(int code) {
    DebugLog(u"%s(%d)", "EditView::OnViewMessage", code);
    // The notice is posted, and a recording may have begun since.
    if (code == kViewMessageVoiceEnded && m_voice != Voice::Recording)
        OnPlaybackEnd();
}

void EditView::OnPlaybackEnd() {
    KillTimer(m_main.GetHandle(), TIMERID_PLAYING);
    ClearProgress();
    SetVoiceState(Voice::Idle);
}

void EditView::DeleteVoice() {
    m_voicePath.clear();
    m_recording.Forget();
    StopVoice();
}

void EditView::SetVoiceState(Voice voice) {
    m_voice = voice;
    m_recordButton->Show(voice != Voice::Recording);
    m_stopButton->Show(voice == Voice::Recording);
    m_playButton->Show(voice != Voice::Playing);
    m_pauseButton->Show(voice == Voice::Playing);

    m_recordButton->Enable(voice == Voice::Idle);
    m_deleteButton->Enable(voice == Voice::Idle && !m_voicePath.empty());
    UpdatePlayButton();
    InvalidateAll();
}

void EditView::UpdatePlayButton() {
    const bool playable = m_voice != Voice::Recording && !m_voicePath.empty();
    m_playButton->Enable(playable);
    EnableSoftKey(IDM_EDIT_PLAY_PAUSE, playable);
    SetSoftKeyText(IDM_EDIT_PLAY_PAUSE, LoadText(m_voice == Voice::Playing ? IDS_PAUSE : IDS_PLAY));
}

void EditView::ShowProgress(DWORD position, DWORD range) {
    m_progress->SetRange(float(range));
    m_progress->SetPosition(float(position));
    m_progress->Invalidate();
}
