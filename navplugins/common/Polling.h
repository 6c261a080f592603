#pragma once

#include "platform/base/Clock.h"

/// Looks at once and after each of up to `pauses` pauses. Answers the last look.
auto Poll(int pauses, DWORD milliseconds, auto look) {
    auto found = look();
    for (int pause = 0; !found && pause < pauses; ++pause) {
        Sleep(milliseconds);
        found = look();
    }
    return found;
}
