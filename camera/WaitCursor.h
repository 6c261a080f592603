#pragma once

#include "platform/windows/Windows.h"

class WaitCursor {
public:
    WaitCursor() : m_previous(SetCursor(IDC_WAIT)) {}
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { SetCursor(m_previous); }

private:
    Cursor m_previous;
};
