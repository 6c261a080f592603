#pragma once

#include <memory>
#include <string_view>

#include "platform/base/Types.h"

class AmrRecorder;

/// Records a voice note from the microphone. Until Create, its calls answer E_FAIL.
class VelmoRecorder {
public:
    VelmoRecorder();

    /// Ends a recording and waits for its file.
    ~VelmoRecorder();

    HRESULT Create();

    /// Fails when the file exists or a recording runs. The microphone is opened in the background: without one the
    /// recording ends by itself and leaves a note of no length.
    HRESULT Start(std::u16string_view path);

    /// Does not wait: the file appears shortly after, whole.
    HRESULT Stop();

    /// From Start until Stop, or until the recording ends by itself.
    bool IsRecording() const;

private:
    std::unique_ptr<AmrRecorder> m_engine;
};
