#pragma once

#include <string_view>

#include "platform/windows/Messages.h"

/// What becomes of an imported record that is already stored.
enum class DuplicateDecision { Replace, ReplaceAll, Leave, LeaveAll, Cancel };

/// Asks the user, in a modal dialog whose size follows the screen and the message.
DuplicateDecision ConflictDialog(HWND owner, std::u16string_view message);
