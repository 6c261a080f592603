#pragma once

// Where input goes inside a process. The phone only knows which top-level window it is for.

#include "platform/windows/Messages.h"

namespace wire {

/// Gives a window its WM_ACTIVATE, and moves the focus to match.
void DeliverActivation(const MSG& activation);

/// The message as the window that should have it sees it; nothing when none should.
std::optional<MSG> AimInput(MSG input);

/// When the focus is in this child, its top-level window takes it.
void TakeFocusFrom(HWND child);

}  // namespace wire
