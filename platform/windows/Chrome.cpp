/*
 * Turns the shell's calls into requests to the phone, with Ask where success is the answer and
 * Call where data comes back.
 */
#include "platform/windows/Chrome.h"

#include <atomic>

#include "platform/windows/MessageQueue.h"
#include "platform/windows/Windows.h"

using namespace wire;

bool SHDoneButton(HWND window, DoneButton button) {
    return Ask({.op = Op::SetDoneButton, .window = window, .code = button});
}

bool SetTitleBarHidden(HWND window, bool hidden) {
    return Ask({.op = Op::HideTitleBar, .window = window, .code = hidden});
}

std::vector<std::u16string> ListProcesses() {
    return UnpackTexts(Call({.op = Op::ListProcesses}).data);
}

Cursor SetCursor(Cursor cursor) {
    static std::atomic<Cursor> current = IDC_ARROW;
    // The exchange is atomic, so when threads set the same cursor at once, one of them sees the
    // change and tells the phone.
    const Cursor previous = current.exchange(cursor);
    if (previous != cursor)
        Ask({.op = Op::SetBusy, .code = cursor == IDC_WAIT});
    return previous;
}
