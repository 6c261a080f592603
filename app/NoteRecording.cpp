#include "app/NoteRecording.h"

#include <algorithm>
#include <utility>

#include "app/MainWnd.h"
#include "app/TempFiles.h"
#include "ui/util/BufferedFile.h"
#include "ui/util/DebugLog.h"

bool NoteRecording::Start() {
    Take();
    m_awaited = false;
    // An earlier recording that is still finishing would put its file where this one's goes. The recorder waits for
    // it anyway before it starts.
    m_main.WaitForVoiceRecordFile(INFINITE);
    DeleteTempFile(m_path);
    m_running = m_awaited = m_main.VoiceRecord(m_path);
    return m_running;
}

DWORD NoteRecording::Elapsed() const {
    return std::min(m_main.GetVoiceRecordElapsed(), kMaxVoiceLength);
}

bool NoteRecording::HasEnded() const {
    return m_running && (Elapsed() >= kMaxVoiceLength || !m_main.IsVoiceRecording());
}

bool NoteRecording::Take() {
    if (std::exchange(m_running, false))
        m_main.VoiceRecordStop();
    if (!m_awaited)
        return false;
    m_awaited = false;
    // The recorder waits a few seconds at most for the last of what was said, and reports its file as soon as it is
    // in place.
    if (!m_main.WaitForVoiceRecordFile(0)) {
        DebugLog(u"Wait for %s .", m_path);
        m_main.WaitForVoiceRecordFile(INFINITE);
    }
    if (PathExists(m_path) && !IsEmptyVoiceFile(m_path))
        return true;
    // A recording without a microphone leaves a file without sound; one whose work file could not be made, none.
    LogFailure(m_path);
    DeleteTempFile(m_path);
    return false;
}
