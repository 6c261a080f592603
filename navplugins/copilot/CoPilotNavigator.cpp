/*
 * Drives CoPilot through its SDK: it starts the program if needed, connects to it and then sends
 * trips or screen requests. NavigateTo and ShowView both go through Launch first, so a request is
 * sent only over a connection. m_connected remembers that connection between calls, and Start
 * resets it. The calls block, for many seconds when the program has to start.
 */
#include "navplugins/common/NavigatorBase.h"
#include "platform/base/Clock.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "platform/copilot/CoPilotSdk.h"
#include "platform/windows/WaitCursor.h"

namespace {

constexpr WCHAR kKey[] = u"Software\\Apps\\CoPilot Pocket PC";
constexpr DWORD kSettleTime = 3000;

// Numbers whose meaning is the SDK's own.
constexpr DWORD kTripOptions = 0x102;
constexpr DWORD kTripKind = 0xF1000284;
constexpr DWORD kTripMessage = 0xF1000206;
constexpr int kAnyClient = -1;

std::optional<std::string> InstallFolder() {
    const std::optional<std::u16string> folder = RegistryGetString(HKEY_LOCAL_MACHINE, kKey, u"InstallDir");
    // A path of MAX_PATH units or more is treated like a missing one; Start then passes null.
    return folder && folder->size() < MAX_PATH ? std::optional(ToUtf8(*folder)) : std::nullopt;
}

int ScreenFor(int view) {
    switch (view) {
    case NAV_VIEW_HOME:
        return 2;
    case NAV_VIEW_FAVORITES:
        return 4;
    case NAV_VIEW_RECENT:
        return 3;
    case NAV_VIEW_FINDADDRESS:
        return 5;
    // The main menu and unknown numbers both end up here.
    default:
        return 1;
    }
}

/// Whether a step of the link is reached, now or after some more tries.
bool Reached(int (&isReached)()) {
    constexpr int kMoreTries = 5;
    constexpr DWORD kPause = 2000;
    bool reached = isReached() > 0;
    // At most six looks and five pauses, so a step that is never reached costs ten seconds.
    for (int attempt = 0; !reached && attempt < kMoreTries; ++attempt) {
        reached = isReached() > 0;
        Sleep(kPause);
    }
    return reached;
}

NavResult ShowIf(bool accepted) {
    constexpr int kShown = 2;
    // The window is shown only after the request was accepted; a refused one leaves the screen
    // alone.
    if (accepted)
        Msg_SendWindowMode(kShown, kAnyClient);
    return ResultOf(accepted);
}

/// CoPilot is reached through its maker's library.
class CCoPilotNavigator final : public CNavigatorBase {
public:
    CCoPilotNavigator() : CNavigatorBase(u"CoPilot", u"CoPilot WndCls") {}
    ~CCoPilotNavigator() override { Msg_ShutDown(); }

    NavResult Launch(BOOL bForeground) override {
        // Asked once and kept, because IsRunning watches a running program for a full second.
        const bool isRunning = IsRunning();
        if (isRunning && bForeground)
            BringToFront();
        const WaitCursor cursor(IDC_NO);
        // Start is skipped for a running program, and Connect is not tried after a failed start.
        return ResultOf((isRunning || Start(bForeground)) && Connect());
    }

    NavResult NavigateTo(const NavPoint* point) override {
        if (const NavResult launched = Launch(FALSE); launched != NAV_OK)
            return launched;
        if (!IsOnEarth(point))
            return NAV_INVALIDARG;

        const int trip = Msg_TripLoad(kTripOptions, 0, kTripKind);
        // The trip is sent only if the stop was added. Coordinates go as whole millionths of a
        // degree: 48.5 becomes 48500000.
        const bool sent = Msg_TripAddStop(trip, "", "", "", "", "", "", Millionths(point->latitude),
                                          Millionths(point->longitude), kTripKind, 0, 0, 0) > 0 &&
                          Msg_SendTrip(trip, kAnyClient, kAnyClient, kTripMessage) > 0;
        // The trip is released whether or not it was sent.
        Msg_ParserDelete(trip);
        return ShowIf(sent);
    }

    NavResult ShowView(int nView) override {
        if (const NavResult launched = Launch(FALSE); launched != NAV_OK)
            return launched;
        return ShowIf(Msg_ShowGUI(ScreenFor(nView), 0, 0, kAnyClient, kAnyClient) > 0);
    }

    BOOL IsInstalled() override { return IsRegisteredAsInstalled(kKey); }

private:
    bool Start(BOOL bForeground) {
        // Start runs only when no window was found, so a connection still marked as open belongs
        // to a program that has gone and is closed first.
        if (m_connected)
            Msg_ShutDown();
        m_connected = false;
        const int result = ALK_StartCoPilot(m_installFolder ? m_installFolder->c_str() : nullptr, bForeground, 0, 0);
        Sleep(kSettleTime);
        return result == 0;
    }

    bool Connect() {
        if (m_connected)
            return true;
        // The link has to be started before a connection can be waited for, and each wait has its
        // own set of tries.
        if (Msg_StartUp(0, 0, 1, 1, 1, 0) < 0 || !Reached(Msg_HasStarted))
            return false;
        if (!Reached(Msg_IsConnected)) {
            BringToFront();
            return false;
        }
        Sleep(kSettleTime);
        m_connected = true;
        return true;
    }

    void BringToFront() const {
        if (const HWND window = FindMainWindow())
            SetForegroundWindow(window);
    }

    std::optional<std::string> m_installFolder = InstallFolder();
    bool m_connected = false;
};

}  // namespace

std::unique_ptr<IQuartzelNavigator> MakeNavigator() {
    return std::make_unique<CCoPilotNavigator>();
}
