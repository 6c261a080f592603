#include "app/voice/AmrRecorder.h"

#include <utility>

#include "ui/util/DebugLog.h"

namespace {

constexpr AmrParameters kEncoderParameters{.mode = 7};
constexpr std::u16string_view kWorkFolder = u"\\Temp";
constexpr std::u16string_view kWorkFile = u"\\Temp\\record.amr";

/// A recording leaves this much of the volume free.
constexpr std::uint64_t kReservedBytes = 65536;

/// How long a stopped recording waits for the sound server to hand over the last of what was said. A server hands
/// sound over in bursts of up to some seconds; one that has handed over nothing for longer has lost it.
constexpr DWORD kLateSoundWait = 4000;

DWORD Later(DWORD tick, DWORD other) {
    return LONG(other - tick) > 0 ? other : tick;
}

DWORD Since(DWORD start, DWORD end) {
    return LONG(end - start) > 0 ? end - start : 0;
}

}  // namespace

HRESULT AmrRecorder::Start(std::u16string_view path, std::uint64_t byteLimit) {
    if (IsRecording())
        return E_FAIL;
    // A recording that was stopped a moment ago may still be delivering its file.
    if (m_thread)
        m_thread.Join();
    if (GetFileAttributesW(path))
        return E_FAIL;

    {
        const std::scoped_lock lock(m_clockMutex);
        m_listening = {};
        m_request = Request::Record;
    }
    m_thread = Thread([this, destination = std::u16string(path), byteLimit] { RecordThread(destination, byteLimit); });
    if (!m_thread)
        m_request = Request::Stop;
    return m_thread ? S_OK : E_FAIL;
}

HRESULT AmrRecorder::Pause() {
    return ChangeRequest(Request::Record, Request::Pause);
}

HRESULT AmrRecorder::Resume() {
    return ChangeRequest(Request::Pause, Request::Record);
}

HRESULT AmrRecorder::Stop() {
    {
        const std::scoped_lock lock(m_clockMutex);
        if (m_request.exchange(Request::Stop) == Request::Stop)
            return E_FAIL;
        if (!m_listening.until)
            m_listening.until = GetTickCount();
    }
    m_wake.Set();
    return S_OK;
}

DWORD AmrRecorder::ElapsedMilliseconds() const {
    const std::scoped_lock lock(m_clockMutex);
    const Listening& listening = m_listening;
    if (listening.note)
        return *listening.note;
    if (!listening.since)
        return listening.before;
    return listening.before + Since(*listening.since, listening.until.value_or(GetTickCount()));
}

void AmrRecorder::SetStatusListener(StatusListener listener) {
    const std::scoped_lock lock(m_listenerMutex);
    m_listener = std::move(listener);
}

HRESULT AmrRecorder::ChangeRequest(Request from, Request to) {
    {
        const std::scoped_lock lock(m_clockMutex);
        if (!m_request.compare_exchange_strong(from, to))
            return E_FAIL;
        // A recording that goes on before its thread has seen the pause was never paused.
        if (to == Request::Pause)
            m_listening.until = m_listening.until.value_or(GetTickCount());
        else
            m_listening.until.reset();
    }
    m_wake.Set();
    return S_OK;
}

void AmrRecorder::RecordThread(const std::u16string& destination, std::uint64_t byteLimit) {
    m_framesWritten = 0;
    const RecorderStatus status = RecordNote(destination, byteLimit);
    {
        // A recording that ended by itself may have left sound unwritten.
        const std::scoped_lock lock(m_clockMutex);
        m_listening.note = DWORD(m_framesWritten * kAmrFrameSamples * 1000 / kAmrSampleRate);
        m_request = Request::Stop;
    }
    if (status != RecorderStatus::Ended)
        LogFailure(status);
    // The note is in place. A sound server's microphone closes only with its next burst, and the note does not wait
    // for that.
    Tell(status);
    StopCapture();
}

RecorderStatus AmrRecorder::RecordNote(const std::u16string& destination, std::uint64_t byteLimit) {
    // Until the work file is ours, one that lies there is an earlier recording, and must not be delivered.
    AmrFileWriter writer;
    if (!writer.CreateEncoder(kEncoderParameters))
        return RecorderStatus::DeviceFailure;
    if (!CreateDirectoryW(kWorkFolder) || !writer.CreateFile(kWorkFile))
        return RecorderStatus::FileFailure;

    RecorderStatus status = RecorderStatus::DeviceFailure;
    if (StartCapture(RecorderStatus::Started))
        status = WriteFrames(writer, GetDiskFreeSpaceExW(destination).value_or(0), byteLimit);

    if (!writer.Finalize())
        status = RecorderStatus::WriteFailure;
    if (!MoveFileW(kWorkFile, destination))
        status = RecorderStatus::FileFailure;
    return status;
}

RecorderStatus AmrRecorder::WriteFrames(AmrFileWriter& writer, std::uint64_t freeBytes, std::uint64_t byteLimit) {
    for (std::uint64_t written = 0; byteLimit == 0 || written < byteLimit;) {
        if (!WaitForFrame()) {
            if (m_request == Request::Stop)
                break;
            if (!SitOutPause())
                return RecorderStatus::DeviceFailure;
            continue;
        }
        const auto length = writer.Encode(*m_capture.NextFrame());
        if (!length)
            return RecorderStatus::DeviceFailure;
        m_capture.HandBack();

        written += *length;
        if (freeBytes <= written + kReservedBytes || !writer.Append())
            return RecorderStatus::WriteFailure;
        ++m_framesWritten;
    }
    return RecorderStatus::Ended;
}

/// False once a pause or stop has been asked for and what was said before it is all written.
bool AmrRecorder::WaitForFrame() {
    for (;;) {
        // What was said before the request is part of the note, though a server may hand it over only seconds later.
        if (m_request != Request::Record && !m_draining)
            DrainUntilRequest();
        if (m_capture.NextFrame())
            return true;
        if (!m_draining) {
            m_wake.Wait();
        } else if (m_capture.HasEnded() || m_gaveUp) {
            return false;
        } else if (const DWORD left = Since(GetTickCount(), m_lateSoundDeadline); left == 0 || !m_wake.Wait(left)) {
            LogFailure(u"The microphone handed over less than was said.");
            m_capture.Stop();
            m_gaveUp = true;
        }
    }
}

void AmrRecorder::DrainUntilRequest() {
    {
        const std::scoped_lock lock(m_clockMutex);
        m_drainUntil = Later(m_listening.until.value_or(GetTickCount()), m_capture.ListeningSince());
    }
    m_capture.StopAt(m_drainUntil);
    m_draining = true;
    m_gaveUp = false;
    m_lateSoundDeadline = GetTickCount() + kLateSoundWait;
}

/// False when the microphone is gone afterwards.
bool AmrRecorder::SitOutPause() {
    {
        const std::scoped_lock lock(m_clockMutex);
        m_listening.before += Since(m_capture.ListeningSince(), m_drainUntil);
        m_listening.since.reset();
    }
    StopCapture();
    Tell(RecorderStatus::Paused);
    while (m_request == Request::Pause)
        m_wake.Wait();
    return m_request == Request::Stop || StartCapture(RecorderStatus::Resumed);
}

bool AmrRecorder::StartCapture(RecorderStatus status) {
    m_draining = false;
    if (!m_capture.Open())
        return false;
    {
        const std::scoped_lock lock(m_clockMutex);
        m_listening.since = m_capture.ListeningSince();
        // A stop that came while the microphone was being opened ends the recording at once.
        if (m_request == Request::Record)
            m_listening.until.reset();
    }
    Tell(status);
    return true;
}

void AmrRecorder::StopCapture() {
    m_capture.Close();
}

void AmrRecorder::Tell(RecorderStatus status) {
    const std::scoped_lock lock(m_listenerMutex);
    if (m_listener)
        m_listener(status);
}
