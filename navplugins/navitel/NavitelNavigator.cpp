/*
 * Drives Navitel by posting registered window messages to its main window. NavigateTo and ShowView
 * both end in Tell, which launches the program in the background if needed, waits for its window,
 * posts the message and brings the window to the front.
 */
#include <cmath>

#include "navplugins/common/NavigatorBase.h"
#include "navplugins/common/Polling.h"
#include "platform/base/Files.h"
#include "platform/base/Processes.h"

namespace {

constexpr WCHAR kProgram[] = u"\\Program Files\\CNT\\Navitel Navigator\\Navitel.exe";

LONG NavitelUnits(double degrees) {
    // A full circle is 2^31 units, so 180 degrees become 1073741824, which fits a LONG. Adding a
    // half before floor rounds to the nearest unit on both sides of zero.
    constexpr double kUnitsPerDegree = 2147483648.0 / 360;
    return LONG(std::floor(degrees * kUnitsPerDegree + 0.5));
}

LPCWSTR MessageFor(int view) {
    switch (view) {
    case NAV_VIEW_HOME:
        return u"NAVITEL_GOHOME_MESSAGE";
    case NAV_VIEW_RECENT:
        return u"NAVITEL_FINDHISTORY_MESSAGE";
    case NAV_VIEW_FINDADDRESS:
        return u"NAVITEL_FINDBYADDRESS_MESSAGE";
    // Favorites has no message of its own and opens the main menu, as do unknown numbers.
    default:
        return u"NAVITEL_MAINMENU_MESSAGE";
    }
}

/// Navitel takes registered messages at its window.
class CNavitelNavigator final : public CNavigatorBase {
public:
    CNavitelNavigator() : CNavigatorBase(u"Navitel", u"navitel") {}

    NavResult Launch(BOOL bForeground) override {
        // Success here means only that the program was started; its window may not exist yet.
        if (!IsRunning())
            return bForeground ? RunNavitel() : RunNavitel(u"-StartInBG");
        if (bForeground)
            BringToFront();
        return NAV_OK;
    }

    NavResult NavigateTo(const NavPoint* point) override {
        // Checked before Tell, so a bad point doesn't start the program.
        if (!IsOnEarth(point))
            return NAV_INVALIDARG;
        return Tell(u"NAVITEL_GOTO_MESSAGE", NavitelUnits(point->longitude), NavitelUnits(point->latitude));
    }

    NavResult ShowView(int nView) override { return Tell(MessageFor(nView), 0, 0); }
    BOOL IsForeground() override { return IsMainWindow(GetForegroundWindow()); }
    BOOL IsInstalled() override { return GetFileAttributesW(kProgram).has_value(); }

private:
    static NavResult RunNavitel(std::optional<std::u16string> parameters = std::nullopt) {
        return ResultOf(ShellExecuteEx({.lpFile = kProgram, .lpParameters = std::move(parameters)}));
    }

    NavResult Tell(LPCWSTR messageName, LONG wParam, LONG lParam) {
        constexpr int kPauses = 10;
        constexpr DWORD kPause = 1000;
        if (const NavResult launched = Launch(FALSE); launched != NAV_OK)
            return launched;

        // A program just started gets up to ten seconds to open its window.
        const HWND window = Poll(kPauses, kPause, [this] { return FindMainWindow(); });
        // Windows gives each program that registers the same name the same number, and 0 on
        // failure.
        const UINT message = RegisterWindowMessageW(messageName);
        if (!IsWindow(window) || message == 0)
            return NAV_FAILED;
        // Posting doesn't wait, so NAV_OK doesn't tell whether Navitel acted on the message.
        PostMessageW(window, message, wParam, lParam);
        BringToFront();
        return NAV_OK;
    }

    void BringToFront() const {
        if (const HWND window = FindMainWindow()) {
            ShowWindow(window, SW_SHOWNORMAL);
            SetForegroundWindow(window);
        }
    }
};

}  // namespace

std::unique_ptr<IQuartzelNavigator> MakeNavigator() {
    return std::make_unique<CNavitelNavigator>();
}
