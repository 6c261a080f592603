#pragma once

#include "platform/windows/Windows.h"

/// Shows the wait cursor for the length of a scope, and then the earlier cursor or the one that is given.
class WaitCursor {
public:
    WaitCursor() : m_afterwards(SetCursor(IDC_WAIT)) {}
    explicit WaitCursor(Cursor afterwards) : m_afterwards(afterwards) { SetCursor(IDC_WAIT); }
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(m_afterwards); }

private:
    Cursor m_afterwards;
};
