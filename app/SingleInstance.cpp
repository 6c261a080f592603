/*
 * Creates a named mutex to learn whether this start is the first, and otherwise looks for the
 * other instance's window. FindInstance hands back either the mutex, which the caller must keep,
 * or the window, which goes to ForwardCommandLine. The mutex and the window class share one name.
 */
#include "app/SingleInstance.h"

#include "app/WindowMessages.h"
#include "platform/base/Clock.h"
#include "platform/windows/Windows.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

constexpr int kAttempts = 5;
constexpr DWORD kTimeToOpenWindow = 500;

HWND WaitForWindow(const std::u16string& className, const std::u16string& windowName) {
    if (const HWND window = FindWindowW(className.c_str(), windowName.c_str()))
        return window;
    // A window that is already open costs no delay; five misses in a row take about 5 * 500 ms =
    // 2.5 seconds.
    Sleep(kTimeToOpenWindow);
    return FindWindowW(className.c_str(), windowName.c_str());
}

}  // namespace

std::optional<Instance> FindInstance(const std::u16string& className, const std::u16string& windowName) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        NamedMutex mutex(className);
        if (!mutex) {
            DebugTrace(u"FindInstance - failed to create mutex.");
            return std::nullopt;
        }
        if (!mutex.AlreadyExisted()) {
            DebugTrace(u"FindInstance - no instance found.");
            return Instance{.mutex = std::move(mutex)};
        }
        // The other one may be on its way out, and then the next attempt must find the name free.
        mutex = {};
        if (const HWND window = WaitForWindow(className, windowName)) {
            DebugTrace(u"FindInstance - instance found.");
            return Instance{.runningWindow = window};
        }
    }
    return std::nullopt;
}

void ForwardCommandLine(HWND runningWindow, LPCWSTR commandLine) {
    CloseOwnedDialogs(runningWindow);
    if (!commandLine)
        return;
    // The size is in bytes and includes the terminating null: the 15 characters of -task:view_list
    // give (15 + 1) * 2 = 32.
    const COPYDATASTRUCT data{0, DWORD((TextOrEmpty(commandLine).size() + 1) * sizeof(WCHAR)), commandLine};
    // SendMessageW returns only once the receiver has handled the message, so the local structure
    // outlives its use.
    SendMessageW(runningWindow, WM_COPYDATA, WM_APPLY_CMDLINE, reinterpret_cast<LPARAM>(&data));
}
