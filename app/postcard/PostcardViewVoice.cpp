// Recording the voice note, and listening to it.

#include "app/Controls.h"
#include "app/MainWnd.h"
#include "app/TempFiles.h"
#include "app/WindowMessages.h"
#include "app/postcard/PostcardView.h"
#include "ui/util/BufferedFile.h"

void PostcardView::StartRecord() {
    // Playback reads the same file that the recording is about to replace.
    StopVoice();
    // A new recording replaces the note.
    m_noteRecorded = false;
    // The old note is given up even if the start fails, so Idle then shows no play button.
    if (!m_recording.Start()) {
        LogFailure();
        return SetVoiceState(Voice::Idle);
    }
    SetVoiceState(Voice::Recording);
    // Shows the full remaining time at once and sets the first timer; ContinueRecording does the
    // rest.
    ShowRecordingTime(0);
}

void PostcardView::ContinueRecording() {
    if (m_recording.HasEnded())
        StopRecord();
    else
        ShowRecordingTime(m_recording.Elapsed());
}

void PostcardView::ShowRecordingTime(DWORD elapsed) {
    // Both labels are built from whole seconds, so that together they always give the full length:
    // 65,400 ms shows as 1:05. The elapsed time must not exceed kMaxVoiceLength, since the
    // subtraction is unsigned.
    const DWORD seconds = elapsed / 1000;
    const DWORD left = kMaxVoiceLength / 1000 - seconds;
    m_progress.SetPosition(float(elapsed));
    m_progress.Invalidate();
    SetLabelText(m_elapsedLabel, Format(u"%d:%02d", seconds / 60, seconds % 60));
    SetLabelText(m_remainingLabel, Format(u"-%d:%02d", left / 60, left % 60));
    SetTimer(m_main.GetHandle(), TIMERID_RECORDING, kVoiceProgressInterval);
}

void PostcardView::StopRecord() {
    // This check lets every way off the screen call StopRecord without asking whether a recording
    // runs.
    if (m_voice != Voice::Recording)
        return;
    KillTimer(m_main.GetHandle(), TIMERID_RECORDING);
    // Taken before the state changes, because SetVoiceState reads m_noteRecorded to show the play
    // button.
    m_noteRecorded = m_recording.Take();
    SetVoiceState(Voice::Idle);
}

void PostcardView::PlayVoice() {
    // The end of playback comes back as kViewMessageVoiceEnded through OnViewMessage.
    if (m_noteRecorded && PathExists(kTempVoicePath) && m_main.VoicePlay(kTempVoicePath, *this, kViewMessageVoiceEnded))
        SetVoiceState(Voice::Playing);
    else
        LogFailure();
}

void PostcardView::PauseVoice() {
    m_main.VoicePlayPause();
    SetVoiceState(Voice::Idle);
}

void PostcardView::StopVoice() {
    m_main.VoicePlayStop();
    OnVoicePlayEnd();
}

void PostcardView::OnVoicePlayEnd() {
    // An end message that arrives late must not break off a recording begun in the meantime.
    if (m_voice == Voice::Playing)
        SetVoiceState(Voice::Idle);
}

void PostcardView::OnViewMessage(int code) {
    if (code == kViewMessageVoiceEnded)
        OnVoicePlayEnd();
}

void PostcardView::SetVoiceState(Voice voice) {
    // Stored first, because EnableGPSRefreshButton below reads m_voice.
    m_voice = voice;
    const bool recording = voice == Voice::Recording;
    const bool playing = voice == Voice::Playing;

    ShowControls({m_recordButton}, !recording);
    ShowControls({m_stopButton, m_recordingBackground, m_recordingLabel, m_progressBackground, &m_progress,
                  m_elapsedLabel, m_remainingLabel},
                 recording);
    ShowControls({m_playButton}, m_noteRecorded && !playing);
    ShowControls({m_pauseButton}, playing);

    // The GPS button is missing from this list because it also depends on the search.
    EnableControls({m_captureButton, m_mapButton, m_editButton, m_playButton, m_recordButton}, voice == Voice::Idle);
    EnableGPSRefreshButton();
    InvalidateAll();
}
