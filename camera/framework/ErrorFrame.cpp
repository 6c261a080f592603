#include "camera/framework/ErrorFrame.h"

#include <optional>
#include <utility>

struct ErrorFrame {
    ErrorFrame() { PushErrorFrame(); }
    ErrorFrame(const ErrorFrame&) = delete;
    ~ErrorFrame() { PopErrorFrame(); }

    void PushErrorFrame() { previous = std::exchange(current, this); }
    void PopErrorFrame() { current = previous; }

    static inline thread_local ErrorFrame* current = nullptr;

    ErrorFrame* previous = nullptr;
    std::optional<CCamError> pending;
};

namespace {

/// A frame that holds an error has left its try block, so the next one to catch this is the frame that was meant.
struct Jump {};

}  // namespace

bool RunProtected(const std::function<void()>& work, const std::function<void(const CCamError&)>& handle) {
    ErrorFrame frame;
    try {
        work();
    } catch (const Jump&) {
        handle(*frame.pending);
    }
    return !frame.pending;
}

void ThrowCamError(const CCamError& error) {
    for (ErrorFrame* frame = ErrorFrame::current; frame; frame = frame->previous) {
        if (!frame->pending) {
            frame->pending = error;
            throw Jump();
        }
    }
}

void ThrowCamError() {
    if (ErrorFrame::current && ErrorFrame::current->pending)
        ThrowCamError(*ErrorFrame::current->pending);
}

ErrorBarrier::ErrorBarrier() : m_hidden(std::exchange(ErrorFrame::current, nullptr)) {}

ErrorBarrier::~ErrorBarrier() {
    ErrorFrame::current = m_hidden;
}
