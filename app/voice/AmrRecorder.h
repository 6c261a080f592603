#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/voice/VoiceCapture.h"

/// From Ended on they tell how a recording finished. Its file is in place by then, while the microphone may still be
/// closing.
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

    /// How long the microphone has listened for this recording, by the layer's clock, and once it has ended, the length
    /// of its note. The note takes all that was said while it listened, which a sound server may hand over late.
    DWORD ElapsedMilliseconds() const;

    void SetStatusListener(StatusListener listener);

private:
    enum class Request { Stop, Record, Pause };

    /// By the layer's clock.
    struct Listening {
        /// Before the last pause.
        DWORD before = 0;
        std::optional<DWORD> since;
        /// When a stop or pause was asked for.
        std::optional<DWORD> until;
        std::optional<DWORD> note;
    };

    HRESULT ChangeRequest(Request from, Request to);

    // On the recording thread
    void RecordThread(const std::u16string& destination, std::uint64_t byteLimit);
    RecorderStatus RecordNote(const std::u16string& destination, std::uint64_t byteLimit);
    RecorderStatus WriteFrames(AmrFileWriter& writer, std::uint64_t freeBytes, std::uint64_t byteLimit);
    bool WaitForFrame();
    void DrainUntilRequest();
    bool SitOutPause();
    bool StartCapture(RecorderStatus status);
    void StopCapture();
    void Tell(RecorderStatus status);

    std::atomic<Request> m_request = Request::Stop;

    /// Changed with the request, so that the recording thread finds when it was asked for.
    mutable std::mutex m_clockMutex;
    Listening m_listening;

    /// Set by a new frame, by the end of the sound and by a new request.
    const Event m_wake;
    VoiceCapture m_capture{m_wake};

    // Of the recording thread
    std::size_t m_framesWritten = 0;
    /// The microphone takes only what was said before the request, and that is being written.
    bool m_draining = false;
    DWORD m_drainUntil = 0;
    DWORD m_lateSoundDeadline = 0;
    bool m_gaveUp = false;

    std::mutex m_listenerMutex;
    StatusListener m_listener;

    Thread m_thread;  // last, so that it ends first
};
