#include "ui/util/SystemHelpers.h"

#include "platform/base/Clock.h"
#include "platform/base/SystemInfo.h"
#include "platform/shell/Resources.h"
#include "platform/shell/Shell.h"
#include "ui/util/DebugLog.h"

namespace {

/// Cancel does not close a question that only offers yes and no.
void Dismiss(HWND dialog) {
    constexpr WORD kNotification = 0xABCD;
    SendMessageW(dialog, WM_COMMAND, MAKELONG(IDCANCEL, kNotification), 0);
    if (IsWindow(dialog))
        SendMessageW(dialog, WM_COMMAND, MAKELONG(IDNO, kNotification), 0);
    if (IsWindow(dialog))
        SendMessageW(dialog, WM_CLOSE, 0, 0);
}

}  // namespace

std::u16string LoadText(UINT id) {
    return std::u16string(CutText(LoadStringW(nullptr, id).value_or(u""), MAX_PATH - 1));
}

void CloseOwnedDialogs(HWND owner) {
    constexpr DWORD kPause = 100;
    for (HWND window : EnumWindows()) {
        if (GetClassNameW(window) == u"Dialog" && GetWindow(window, GW_OWNER) == owner) {
            Dismiss(window);
            Sleep(kPause);
        }
    }
}

bool FreeProgramMemory(DWORD kibibytes) {
    constexpr int kAttempts = 15;
    constexpr DWORD kPause = 200;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (SHCloseApps(std::uint64_t{kibibytes} * 1024)) {
            DebugTrace(u"SHCloseApps success");
            return true;
        }
        Sleep(kPause);
    }
    DebugTrace(u"SHCloseApps failed");
    return false;
}

bool IsSmartphone() {
    static std::u16string platform;
    if (platform != u"PocketPC" && platform != u"SmartPhone")
        platform = SystemParametersInfoW(SPI_GETPLATFORMTYPE);
    return platform == u"SmartPhone";
}
