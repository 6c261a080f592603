#include "app/voice/VelmoRecorder.h"

#include "app/voice/AmrRecorder.h"

VelmoRecorder::VelmoRecorder() {
    m_fileSettled.Set();
}

VelmoRecorder::~VelmoRecorder() = default;

HRESULT VelmoRecorder::Create() {
    m_engine = std::make_unique<AmrRecorder>();
    // The recording thread tells how it ended only once its file is in place, or it has given up on one.
    m_engine->SetStatusListener([settled = m_fileSettled](RecorderStatus status) {
        if (status >= RecorderStatus::Ended)
            settled.Set();
    });
    return S_OK;
}

HRESULT VelmoRecorder::Start(std::u16string_view path) {
    if (!m_engine || m_engine->IsRecording())
        return E_FAIL;
    // A recording that was stopped a moment ago may still be finishing; its end must not pass for this one's.
    m_fileSettled.Wait();
    m_fileSettled.Reset();
    const HRESULT result = m_engine->Start(path);
    if (FAILED(result))
        m_fileSettled.Set();
    return result;
}

HRESULT VelmoRecorder::Stop() {
    return m_engine ? m_engine->Stop() : E_FAIL;
}

bool VelmoRecorder::IsRecording() const {
    return m_engine && m_engine->IsRecording();
}

DWORD VelmoRecorder::ElapsedMilliseconds() const {
    return m_engine ? m_engine->ElapsedMilliseconds() : 0;
}

bool VelmoRecorder::WaitForFile(DWORD milliseconds) const {
    return m_fileSettled.Wait(milliseconds);
}
