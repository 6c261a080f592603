#include "app/voice/VelmoRecorder.h"

#include "app/voice/AmrRecorder.h"

VelmoRecorder::VelmoRecorder() = default;
VelmoRecorder::~VelmoRecorder() = default;

HRESULT VelmoRecorder::Create() {
    m_engine = std::make_unique<AmrRecorder>();
    return S_OK;
}

HRESULT VelmoRecorder::Start(std::u16string_view path) {
    return m_engine ? m_engine->Start(path) : E_FAIL;
}

HRESULT VelmoRecorder::Stop() {
    return m_engine ? m_engine->Stop() : E_FAIL;
}

bool VelmoRecorder::IsRecording() const {
    return m_engine && m_engine->IsRecording();
}
