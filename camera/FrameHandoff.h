#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "platform/windows/NamedObjects.h"

/// Carries the frames of one capture from the driver's thread to the window thread. Each is copied while the driver
/// still holds it.
class FrameHandoff {
public:
    /// Raises an error when its events cannot be made.
    void Open(std::size_t frameLength);
    void Close();
    bool IsOpen() const { return bool(m_captured); }

    /// The only call for the driver's thread. With the first frame it waits for ReleaseDriver.
    void CaptureCBFcn(const BYTE* frame, DWORD length, DWORD secondLength);

    /// False on time-out.
    bool WaitForFrame() const;

    /// The latest frame, which lasts until the next call.
    std::span<const BYTE> TakeFrame();

    void ReleaseDriver() const;

    /// Later frames are ignored.
    void EndStream();

    bool IsFirstFrameReady() const;

private:
    enum class Progress { Waiting, FrameReceived, StreamEnded };

    mutable std::mutex m_mutex;  ///< the window thread, which alone changes the events, reads them without it
    NamedEvent m_captured;
    NamedEvent m_sync;
    Progress m_progress = Progress::Waiting;
    std::vector<BYTE> m_delivered;
    bool m_hasNewFrame = false;

    std::vector<BYTE> m_taken;
};
