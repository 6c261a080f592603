#include "camera/FrameHandoff.h"

#include <utility>

#include "camera/CamLog.h"
#include "camera/StringIds.h"
#include "camera/framework/ErrorFrame.h"
#include "platform/base/Clock.h"
#include "platform/base/Errors.h"

namespace {

constexpr DWORD kTimeout = 10'000;

}  // namespace

void FrameHandoff::Open(std::size_t frameLength) {
    Close();
    const NamedEvent captured(u"EVENT_FOR_IMAGE_CAPTURE");
    const NamedEvent sync(u"EVENT_FOR_IMAGE_CB_SYNC");
    if (!captured || !sync) {
        ThrowCamError(CCamError(GetLastError() == ERROR_ALREADY_EXISTS ? IDS_WRONG_STATE : IDS_NO_EVENT));
        return;
    }

    const std::scoped_lock lock(m_mutex);
    m_captured = captured;
    m_sync = sync;
    m_progress = Progress::Waiting;
    m_hasNewFrame = false;
    m_delivered.resize(frameLength);
    m_taken.resize(frameLength);
}

void FrameHandoff::Close() {
    const std::scoped_lock lock(m_mutex);
    m_captured = m_sync = {};
}

void FrameHandoff::CaptureCBFcn(const BYTE* frame, DWORD length, DWORD secondLength) {
    CamLog(u"CaptureCBFcn + Add %x, nLen %d, nLen2 %d", frame, length, secondLength);
    std::unique_lock lock(m_mutex);
    if (!frame || m_delivered.empty() || length < m_delivered.size()) {
        CamLog(u"(X) Invalid parameter");
        return;
    }
    if (m_progress == Progress::StreamEnded) {
        CamLog(u"(X) Already got the snapped image buffer");
        return;
    }

    const DWORD start = GetTickCount();
    std::copy_n(frame, m_delivered.size(), m_delivered.begin());
    CamLog(u"memcpy %d", GetTickCount() - start);
    m_hasNewFrame = true;
    const bool isFirst = std::exchange(m_progress, Progress::FrameReceived) == Progress::Waiting;
    const NamedEvent captured = m_captured;
    const Event sync = m_sync.Signal();
    lock.unlock();

    captured.Set();
    if (isFirst) {
        CamLog(u"CaptureCB WaitForSingleObject CB sync");
        sync.Wait(kTimeout);
        CamLog(u"%d : capture cb", GetTickCount());
    }
    CamLog(u"CaptureCBFcn -");
}

bool FrameHandoff::WaitForFrame() const {
    return m_captured.Signal().Wait(kTimeout);
}

std::span<const BYTE> FrameHandoff::TakeFrame() {
    const std::scoped_lock lock(m_mutex);
    if (std::exchange(m_hasNewFrame, false))
        m_taken.swap(m_delivered);
    return m_taken;
}

void FrameHandoff::ReleaseDriver() const {
    CamLog(u"SetEvent CB sync");
    m_sync.Set();
}

void FrameHandoff::EndStream() {
    const std::scoped_lock lock(m_mutex);
    m_progress = Progress::StreamEnded;
}

bool FrameHandoff::IsFirstFrameReady() const {
    const std::scoped_lock lock(m_mutex);
    return m_progress == Progress::FrameReceived;
}
