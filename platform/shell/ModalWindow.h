#pragma once

#include "platform/shell/ShellWindow.h"

/// A window of class "Dialog" that holds its owner up until it is ended.
class ModalWindow : public ShellWindow {
public:
    /// The first result holds.
    void End(int result);

protected:
    /// Makes the window, hidden.
    bool Create(DWORD exStyle, DWORD style, HWND owner);

    /// Shows the window, serves the thread's messages until End, and destroys it. IDCANCEL when the window or the phone
    /// goes first.
    int Run();

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// Sees each message that the loop takes, also those for other windows.
    virtual void Deliver(const MSG& message);

private:
    std::optional<int> m_result;
};
