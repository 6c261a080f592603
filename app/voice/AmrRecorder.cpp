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

    m_accumulated = 0;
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
    const std::scoped_lock lock(m_clockMutex);
    return m_accumulated + (m_startTick ? GetTickCount() - *m_startTick : 0);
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
    const RecorderStatus status = RecordNote(destination, byteLimit);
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
        if (m_request == Request::Pause && !SitOutPause())
            return RecorderStatus::DeviceFailure;
        if (m_request == Request::Stop)
            break;

        const auto frame = m_capture.NextFrame();
        if (!frame) {
            m_wake.Wait();
            continue;
        }
        const auto length = writer.Encode(*frame);
        if (!length)
            return RecorderStatus::DeviceFailure;
        m_capture.HandBack();

        written += *length;
        if (freeBytes <= written + kReservedBytes || !writer.Append())
            return RecorderStatus::WriteFailure;
    }
    return RecorderStatus::Ended;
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
    if (!m_capture.Open())
        return false;
    {
        const std::scoped_lock lock(m_clockMutex);
        m_startTick = GetTickCount();
    }
    Tell(status);
    return true;
}

void AmrRecorder::StopCapture() {
    m_capture.Close();
    const std::scoped_lock lock(m_clockMutex);
    if (const auto start = std::exchange(m_startTick, std::nullopt))
        m_accumulated += GetTickCount() - *start;
}

void AmrRecorder::Tell(RecorderStatus status) {
    const std::scoped_lock lock(m_listenerMutex);
    if (m_listener)
        m_listener(status);
}
