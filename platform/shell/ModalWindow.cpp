#include "platform/shell/ModalWindow.h"

#include <vector>

#include "platform/windows/Display.h"

namespace {

constexpr WCHAR kClassName[] = u"Dialog";
constexpr UINT kWakeUp = 0;

/// The thread's running dialogs, the innermost last. A timer can open one while another waits.
thread_local std::vector<const ModalWindow*> running;

HWND InnermostDialogOf(HWND owner) {
    const auto found = std::find_if(running.rbegin(), running.rend(), [&](const ModalWindow* dialog) {
        return dialog->Window() && GetParent(dialog->Window()) == owner;
    });
    return found == running.rend() ? HWND{} : (*found)->Window();
}

}  // namespace

void ModalWindow::End(int result) {
    if (m_result)
        return;
    m_result = result;
    // A sent message is served inside GetMessageW, which would go on waiting.
    PostMessageW(Window(), kWakeUp, 0, 0);
}

bool ModalWindow::Create(DWORD exStyle, DWORD style, HWND owner) {
    return ShellWindow::Create(exStyle, kClassName, style, kWorkArea, owner);
}

int ModalWindow::Run() {
    const HWND owner = GetParent(Window());
    const HWND outer = InnermostDialogOf(owner);
    const HWND blocked = outer ? outer : owner;
    running.push_back(this);
    EnableWindow(blocked, false);
    if (!m_result) {
        ShowWindow(Window(), SW_SHOW);
        SetForegroundWindow(Window());
    }

    while (!m_result && Window()) {
        MSG message;
        if (GetMessageW(message) <= 0) {
            PostQuitMessage(int(message.wParam));
            break;
        }
        Deliver(message);
    }

    running.pop_back();
    EnableWindow(blocked, true);
    if (outer && GetForegroundWindow() == Window())
        SetForegroundWindow(outer);
    DestroyWindow(Window());
    return m_result.value_or(IDCANCEL);
}

LRESULT ModalWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE)
        return Handle(WM_COMMAND, IDCANCEL, 0);
    return ShellWindow::Handle(message, wParam, lParam);
}

void ModalWindow::Deliver(const MSG& message) {
    TranslateMessage(message);
    DispatchMessageW(message);
}
