/*
 * Answers the shell's calls on top of the window layer and the host system. The one state kept
 * here is whether the input panel is up, an atomic that SHSipPreference changes and SipGetInfo
 * reads.
 */
#include "platform/shell/Shell.h"

#include <atomic>
#include <fstream>
#include <limits>

#include "platform/shell/Button.h"
#include "platform/shell/EditField.h"
#include "platform/shell/StaticText.h"
#include "platform/windows/Display.h"

namespace {

std::atomic<bool> inputPanelIsUp = false;

HWND TopLevelOf(HWND window) {
    while (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)
        window = GetParent(window);
    return window;
}

std::optional<std::uint64_t> AvailableMemory() {
    std::ifstream report("/proc/meminfo");
    std::string name;
    // Each pass reads a name and a number and drops the rest of the line, such as the unit.
    for (std::uint64_t kibibytes; report >> name >> kibibytes;) {
        if (name == "MemAvailable:")
            return kibibytes * 1024;
        report.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

}  // namespace

bool SHInitExtraControls() {
    ShellWindow::RegisterControl<EditField>(u"EDIT");
    ShellWindow::RegisterControl<StaticText>(u"STATIC");
    ShellWindow::RegisterControl<Button>(u"BUTTON");
    return true;
}

bool SHSipPreference(HWND window, SipState state) {
    if (!IsWindow(window))
        return false;
    const bool up = state == SIP_UP;
    // The exchange lets only a real change post the message; asking twice for the same state posts
    // once.
    if (inputPanelIsUp.exchange(up) != up)
        PostMessageW(TopLevelOf(window), WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    return true;
}

SIPINFO SipGetInfo() {
    return {SIPF_DOCKED | (inputPanelIsUp ? SIPF_ON : 0), kWorkArea};
}

bool SHFullScreen(HWND window, DWORD state) {
    return state & SHFS_HIDETASKBAR ? SetTitleBarHidden(window, true) : IsWindow(window);
}

void SHNavigateBack() {
    SetWindowPos(GetForegroundWindow(), HWND_BOTTOM);
}

bool SHCloseApps(std::uint64_t bytes) {
    // When the free memory cannot be found out, the request counts as met.
    return AvailableMemory().value_or(bytes) >= bytes;
}
