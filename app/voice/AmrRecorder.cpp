#include "app/voice/AmrRecorder.h"

#include <utility>

#include "ui/util/DebugLog.h"

namespace {

constexpr AmrParameters kEncoderParameters{.mode = 7};
constexpr std::u16string_view kWorkFolder = u"\\Temp";
constexpr std::u16string_view kWorkFile = u"\\Temp\\record.amr";

/// A recording leaves this much of the volume free.
constexpr std::uint64_t kReservedBytes = 65536;

}  // namespace

HRESULT AmrRecorder::Start(std::u16string_view path, std::uint64_t byteLimit) {
    if (IsRecording())
        return E_FAIL;
    // A recording that was stopped a moment ago may still be delivering its file.
    if (m_thread)
        m_thread.Join();
    if (GetFileAttributesW(path))
        return E_FAIL;

    m_samples = 0;
    m_request = Request::Record;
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
    if (m_request.exchange(Request::Stop) == Request::Stop)
        return E_FAIL;
    m_wake.Set();
    return S_OK;
}

DWORD AmrRecorder::ElapsedMilliseconds() const {
    return DWORD(m_samples * 1000 / kAmrSampleRate);
}

void AmrRecorder::SetStatusListener(StatusListener listener) {
    const std::scoped_lock lock(m_listenerMutex);
    m_listener = std::move(listener);
}

HRESULT AmrRecorder::ChangeRequest(Request from, Request to) {
    if (!m_request.compare_exchange_strong(from, to))
        return E_FAIL;
    m_wake.Set();
    return S_OK;
}

void AmrRecorder::RecordThread(const std::u16string& destination, std::uint64_t byteLimit) {
    m_framesWritten = 0;
    const RecorderStatus status = RecordNote(destination, byteLimit);
    // A recording that ended by itself may have left sound unwritten.
    m_samples = m_framesWritten * kAmrFrameSamples;
    m_request = Request::Stop;
    if (status != RecorderStatus::Ended)
        LogFailure(status);
    Tell(status);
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
    StopCapture();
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

/// False once a pause or stop has been asked for and what the microphone delivered before is all written.
bool AmrRecorder::WaitForFrame() {
    for (;;) {
        // Sound that was delivered before the request is part of the note: a server may have handed over seconds of
        // it a moment ago.
        if (m_request != Request::Record && !m_draining) {
            m_capture.Stop();
            m_draining = true;
        }
        if (m_capture.NextFrame())
            return true;
        if (m_draining)
            return false;
        m_wake.Wait();
    }
}

/// False when the microphone is gone afterwards.
bool AmrRecorder::SitOutPause() {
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
