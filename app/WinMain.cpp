/*
 * Runs the program from start to exit. WinMain asks FindInstance whether another instance has a
 * window; if so it forwards the command line and ends, otherwise RunJournal creates the main
 * window and runs it. The mutex found at the start stays held while the window runs.
 */
#include "platform/windows/WinMain.h"

#include "app/MainWnd.h"
#include "app/ResourceIds.h"
#include "app/SingleInstance.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

constexpr int kMainWindowId = 1234;

/// Nothing when the window could not be made.
std::optional<int> RunJournal(HINSTANCE instance, const std::u16string& className, const std::u16string& title,
                              std::u16string_view commandLine, NamedMutex& instanceMutex) {
    DWORD start = GetTickCount();
    DebugLog(u"TickCount: %d - new MainWnd() Begin", start);
    const auto window = std::make_unique<MainWnd>();
    DebugLog(u"TickCount: %d, %d - new MainWnd() End", GetTickCount(), GetTickCount() - start);

    start = GetTickCount();
    DebugLog(u"TickCount: %d - pMainWnd->Create Begin", start);
    const bool created = window->Create(instance, className, title, kMainWindowId, commandLine);
    DebugLog(u"TickCount: %d, %d - pMainWnd->Create End", GetTickCount(), GetTickCount() - start);

    // Stays empty if creation failed, which keeps that case apart from a run that ended with code
    // 0.
    std::optional<int> result;
    if (created) {
        ShowWindow(window->GetHandle(), SW_SHOW);
        result = window->Run();
    }
    // The next start need not wait for the clean-up.
    instanceMutex = {};
    // The window is destroyed as this function returns, after the mutex has been given up.
    return result;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPCWSTR commandLine, int) {
    DebugLog(u"TickCount: %d - WinMain begin. %08X", GetTickCount(), instance);
    DebugLog(u"%s", commandLine);
    const std::u16string className = LoadText(IDS_WINDOW_CLASS);
    const std::u16string title = LoadText(IDS_TITLE);

    // The same class name and title go to the window's creation, so a later start can find it by
    // them.
    auto found = FindInstance(className, title);
    if (!found) {
        LogFailure();
        return 0;
    }
    if (found->runningWindow) {
        DebugLog(u"Already exists.");
        ForwardCommandLine(found->runningWindow, commandLine);
        return 0;
    }

    // The mutex is passed by reference because RunJournal itself gives it up.
    const auto result = RunJournal(instance, className, title, TextOrEmpty(commandLine), found->mutex);
    if (!result)
        LogFailure();
    DebugLog(result ? u"WinMain end. %08X" : u"WinMain e end. %08X", instance);
    // The exit code is 0 for a failed creation too; only the log tells them apart.
    return result.value_or(0);
}
