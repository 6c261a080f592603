#pragma once

// Errors travel through a chain of frames that each thread keeps. They are carried by an exception that is thrown only
// when a frame is there to catch it, so none ever leaves the program.

#include <functional>
#include <memory>

#include "camera/framework/CCamError.h"

/// Runs `work` in a new frame. When it raises an error, `handle` gets that; what `handle` raises goes outward.
/// True when no error came.
bool RunProtected(const std::function<void()>& work, const std::function<void(const CCamError&)>& handle);

/// Leaves for the innermost frame that is not yet handling an error. Returns when there is none.
void ThrowCamError(const CCamError& error);

/// The same for the error that is being handled.
void ThrowCamError();

/// Hides the thread's frames while it lives. It stands where the platform calls into the program, since no error may
/// pass through the platform's code.
class ErrorBarrier {
public:
    ErrorBarrier();
    ErrorBarrier(const ErrorBarrier&) = delete;
    ~ErrorBarrier();

private:
    struct ErrorFrame* m_hidden;
};
