#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "app/voice/VoiceCapture.h"

/// From Ended on they tell how a recording finished. Its file is in place by then.
enum class RecorderStatus { Started, Resumed, Paused, Ended, WriteFailure, FileFailure, DeviceFailure };

/// Records the microphone to an AMR file, on a thread of its own. All calls come from one other thread.
class AmrRecorder {
public:
    /// Called on the recording thread.
    using StatusListener = std::function<void(RecorderStatus)>;

    AmrRecorder() = default;
    AmrRecorder(const AmrRecorder&) = delete;
    ~AmrRecorder() { Stop(); }

    /// The recording ends by itself once it has `byteLimit` bytes of frames, unless that is 0.
    HRESULT Start(std::u16string_view path, std::uint64_t byteLimit = 0);
    HRESULT Pause();
    HRESULT Resume();
    HRESULT Stop();

    /// Also while it is paused, or the microphone is still being opened.
    bool IsRecording() const { return m_request != Request::Stop; }

    /// The length of sound that the microphone has delivered for this recording, and once it has ended, the length of
    /// its note. A sound server that delivers in bursts runs this clock in steps, ahead of the wall's or behind it.
    DWORD ElapsedMilliseconds() const;

    void SetStatusListener(StatusListener listener);

private:
    enum class Request { Stop, Record, Pause };

    HRESULT ChangeRequest(Request from, Request to);

    // On the recording thread
    void RecordThread(const std::u16string& destination, std::uint64_t byteLimit);
    RecorderStatus RecordNote(const std::u16string& destination, std::uint64_t byteLimit);
    RecorderStatus WriteFrames(AmrFileWriter& writer, std::uint64_t freeBytes, std::uint64_t byteLimit);
    bool WaitForFrame();
    bool SitOutPause();
    bool StartCapture(RecorderStatus status);
    void StopCapture();
    void Tell(RecorderStatus status);

    std::atomic<Request> m_request = Request::Stop;

    /// Set by a new frame and by a new request.
    const Event m_wake;
    /// What ElapsedMilliseconds tells, in samples.
    std::atomic<std::size_t> m_samples = 0;
    VoiceCapture m_capture{m_wake, m_samples};

    // Of the recording thread
    std::size_t m_framesWritten = 0;
    /// The microphone takes no more sound, and what it delivered before is being written.
    bool m_draining = false;

    std::mutex m_listenerMutex;
    StatusListener m_listener;

    Thread m_thread;  // last, so that it ends first
};
