/*
 * Carries out the plug-in's requests with TomTom: it makes sure the program runs, sends the
 * request through CSdkApi and brings the window forward. For a destination or a view TomTom is
 * started hidden, and its window comes to the front only after the answer. The channel is shared
 * by the API and the visible start, so their calls are numbered in one sequence.
 */
#include "navplugins/common/NavigatorBase.h"
#include "navplugins/tomtom/SdkApi.h"
#include "navplugins/tomtom/TomTomProgram.h"
#include "platform/base/Files.h"
#include "platform/windows/WaitCursor.h"

namespace {

// The values are the menu numbers that are sent to TomTom, so the order must stay.
enum TomTomMenu { kMainMenu, kFavoritesMenu, kAddressMenu, kRecentMenu };

TomTomMenu MenuFor(int view) {
    switch (view) {
    case NAV_VIEW_FAVORITES:
        return kFavoritesMenu;
    case NAV_VIEW_RECENT:
        return kRecentMenu;
    case NAV_VIEW_FINDADDRESS:
        return kAddressMenu;
    default:
        return kMainMenu;
    }
}

LONG TomTomUnits(double degrees) {
    // The cast cuts toward zero: -33.456944 gives -3345694. Even 180 degrees is only 18,000,000,
    // well within a LONG.
    return LONG(degrees * 100'000.0);
}

class CTomTomNavigator final : public CNavigatorBase {
public:
    CTomTomNavigator() : CNavigatorBase(u"TomTom", kTomTomWindowClass) {}

    NavResult Launch(BOOL bForeground) override {
        // A running TomTom is only moved, to the front or behind the other windows; it is not
        // started again.
        if (const HWND window = FindMainWindow())
            return ResultOf(bForeground ? BringTomTomToFront() == 0 : SetWindowPos(window, HWND_BOTTOM));
        return ResultOf((bForeground ? StartTomTomVisible(m_channel) : StartTomTomHidden()) == 0);
    }

    NavResult NavigateTo(const NavPoint* point) override {
        if (!IsOnEarth(point))
            return NAV_INVALIDARG;
        // The hidden start must come first, since the API would otherwise start TomTom visibly by
        // itself.
        if (!EnsureStarted() ||
            m_api.NavigateToCoordinates(TomTomUnits(point->longitude), TomTomUnits(point->latitude), "").status != 0)
            return NAV_FAILED;
        // The request has been answered by now, so a window that does not come forward changes
        // nothing in the result.
        BringTomTomToFront();
        return NAV_OK;
    }

    NavResult ShowView(int nView) override {
        if (!EnsureStarted())
            return NAV_FAILED;
        const auto [status, value] =
            nView == NAV_VIEW_HOME ? m_api.NavigateToHome() : m_api.SwitchToMenuView(MenuFor(nView));
        if (status != 0)
            return NAV_FAILED;

        // There may be no home and no recent place to show; for any other menu TomTom comes forward even when it
        // refuses.
        if (value >= 0 || (nView != NAV_VIEW_HOME && nView != NAV_VIEW_RECENT))
            BringTomTomToFront();
        // With a value of -1, home stays in the background and favorites come forward, but both
        // are reported as failed.
        return ResultOf(value >= 0);
    }

    BOOL IsInstalled() override { return GetFileAttributesW(kTomTomUsualPath).has_value(); }

private:
    bool EnsureStarted() const {
        if (FindMainWindow())
            return true;
        const WaitCursor cursor(IDC_NO);
        return StartTomTomHidden() == 0;
    }

    // Declared before m_api, which is built with a reference to it.
    CSdkChannel m_channel{"Start Application", "TomTomNavigationServer"};
    CSdkApi m_api{m_channel};
};

}  // namespace

std::unique_ptr<IQuartzelNavigator> MakeNavigator() {
    return std::make_unique<CTomTomNavigator>();
}
