#pragma once

#include <memory>
#include <string_view>

#include "platform/base/Threads.h"
#include "platform/base/Types.h"

class AmrRecorder;

/// Records a voice note from the microphone. Until Create, its calls answer E_FAIL.
class VelmoRecorder {
public:
    VelmoRecorder();
    VelmoRecorder(const VelmoRecorder&) = delete;

    /// Ends a recording and waits for its file.
    ~VelmoRecorder();

    HRESULT Create();

    /// Fails when the file exists or a recording runs. The microphone is opened in the background: without one the
    /// recording ends by itself and leaves a note of no length. When the recorder cannot make its work file, it ends
    /// and leaves none.
    HRESULT Start(std::u16string_view path);

    /// Does not wait: the file appears whole once the sound server has handed over what was said, a few seconds after
    /// at most.
    HRESULT Stop();

    /// From Start until Stop, or until the recording ends by itself.
    bool IsRecording() const;

    /// How long the microphone has listened for the recording, and once it has ended, the length of its note, in
    /// milliseconds.
    DWORD ElapsedMilliseconds() const;

    /// Until the last recording's file is in place, or it is known that none will come. False on time-out.
    bool WaitForFile(DWORD milliseconds) const;

private:
    /// Set while no recording is on its way to its file.
    const Event m_fileSettled{Event::ManualReset};
    std::unique_ptr<AmrRecorder> m_engine;  // last, so that its thread ends first
};
