/*
 * Runs a window of this process beside one of a peer process and checks what the two share:
 * foreground, messages, named objects, display, input and registry notices. The tests drive the
 * peer with private messages and compare its answers with what the local window recorded. Several
 * kill the peer midway to see that waits end and its resources come free. Where a notice comes
 * from the other process, the test pumps messages until it arrives.
 */
#include <csignal>
#include <thread>

#include <gmock/gmock.h>

#include "platform/windows/Chrome.h"
#include "platform/windows/NamedObjects.h"
#include "platform/windows/tests/PeerProcess.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

constexpr DWORD kLongWait = 60'000;

// The order of the members matters: the own window exists before the peer starts and so loses the
// foreground to it, and the peer is gone before the window and the phone are destroyed.
struct TwoProcesses : testing::Test {
    TestPhone phone;
    Probe own{u"Own"};
    PeerProcess peer;
};

TEST_F(TwoProcesses, PassTheForegroundBetweenThem) {
    // One activation on creation, one deactivation when the peer's window comes up.
    ASSERT_TRUE(PumpUntil([&] { return own.Got(WM_ACTIVATE).size() == 2; }));
    // Class names match regardless of case, but a title, when given, must match as well.
    EXPECT_EQ(FindWindowW(u"peer", nullptr), peer.window);
    EXPECT_EQ(FindWindowW(u"Peer", u"Another title"), HWND{});
    // Listed from front to back.
    EXPECT_THAT(EnumWindows(), ElementsAre(peer.window, HWND(own)));

    ASSERT_TRUE(SetForegroundWindow(own));
    EXPECT_THAT(own.Got(WM_ACTIVATE), ElementsAre(WA_ACTIVE, WA_INACTIVE, WA_ACTIVE));
    EXPECT_EQ(SendMessageW(peer.window, peer::kLastActivation, 0, 0), WA_INACTIVE);

    ShowWindow(own, SW_MINIMIZE);
    EXPECT_EQ(phone.Front(), "Peer");
    EXPECT_EQ(SendMessageW(peer.window, peer::kLastActivation, 0, 0), WA_ACTIVE);
    ShowWindow(peer.window, SW_MINIMIZE);
    EXPECT_EQ(phone.Front(), "Idle");
}

TEST_F(TwoProcesses, AnswerCopiedDataWhileTheFirstIsStillBeingSent) {
    std::string received;
    // Runs inside the outer SendMessageW below: the peer sends its data back before it answers,
    // and this handler sends to the peer once more while both are still waiting.
    own.handler = [&](const MSG& message) -> std::optional<LRESULT> {
        if (message.message != WM_COPYDATA)
            return std::nullopt;
        const auto& data = *reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
        received.assign(static_cast<const char*>(data.lpData), data.cbData);
        return SendMessageW(peer.window, peer::kAdd, data.dwData, 100);
    };
    const std::string request = std::string(100'000, 'x') + "abc";
    const COPYDATASTRUCT data{47003, DWORD(request.size()), request.data()};

    // 47003 travels in dwData, the handler has 100 added to it, and the final answer is one more
    // than that sum, 47104.
    EXPECT_EQ(SendMessageW(peer.window, WM_COPYDATA, HWND(own), reinterpret_cast<LPARAM>(&data)), 47104);
    EXPECT_TRUE(received == std::string(request.rbegin(), request.rend()));
    // This message carries a pointer that is good only during a send, so it can't be posted.
    EXPECT_FALSE(PostMessageW(peer.window, WM_COPYDATA, 0, 1));
}

TEST_F(TwoProcesses, ShareNamedObjectsAndRegisteredMessages) {
    EXPECT_TRUE(NamedMutex(u"Peer").AlreadyExisted());
    EXPECT_FALSE(NamedMutex(u"Fresh").AlreadyExisted());
    // The temporary on the line before released the name at the end of its statement.
    EXPECT_FALSE(NamedMutex(u"Fresh").AlreadyExisted()) << "it goes with its last holder";

    const NamedEvent ping(peer::kPingEvent), pong(peer::kPongEvent);
    EXPECT_FALSE(pong.Signal().Wait(0));
    ping.Set();
    EXPECT_TRUE(pong.Signal().Wait(kLongWait));
    // The successful wait used up the signal.
    EXPECT_FALSE(pong.Signal().Wait(0));

    // Registered here first, so that equal numbers for the shared name can't come merely from both
    // processes registering it first.
    const UINT other = RegisterWindowMessageW(u"Other");
    EXPECT_EQ(SendMessageW(peer.window, peer::kRegistered, 0, 0), RegisterWindowMessageW(u"Shared"));
    EXPECT_NE(other, RegisterWindowMessageW(u"Shared"));
}

TEST_F(TwoProcesses, LeaveNothingBehindWhenOneIsKilled) {
    ASSERT_THAT(ListProcesses(), Contains(u"window_peer.exe"));
    // The kill has to come from another thread, as this one is blocked in the send to the hanging
    // peer.
    const std::jthread killer([&] {
        WaitUntil([&] { return peer.Says("hanging"); });
        peer.Signal(SIGKILL);
    });

    EXPECT_EQ(SendMessageW(peer.window, peer::kHang, 0, 0), 0);
    EXPECT_EQ(SendMessageW(peer.window, peer::kAdd, 1, 1), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(peer.window); }));
    EXPECT_FALSE(PostMessageW(peer.window, peer::kAdd, 0, 0));
    // Each poll creates the mutex and drops it again, so it reports an earlier one only while
    // somebody else holds the name.
    EXPECT_TRUE(WaitUntil([] { return !NamedMutex(u"Peer").AlreadyExisted(); }));
    EXPECT_THAT(ListProcesses(), Not(Contains(u"window_peer.exe")));
    EXPECT_TRUE(PumpUntil([&] {
        return own.Got(WM_ACTIVATE) == std::vector<WPARAM>{WA_ACTIVE, WA_INACTIVE, WA_ACTIVE};
    }));
}

TEST_F(TwoProcesses, GetTheDisplayAndTheInputBackFromOneThatDiesInATransition) {
    ASSERT_EQ(SendMessageW(peer.window, peer::kTakeScreen, 0, 0), 1);
    SetForegroundWindow(own);
    UpdateWindow(own);
    // White rather than the window's red: its painting stays off the display while the peer has
    // it.
    EXPECT_EQ(phone.Shoot().At(100, 100), RGB(255, 255, 255));
    Command tap({SystemProgram("phone"), "tap", "100", "100"});
    // The tap is expected to be still waiting after the full second.
    EXPECT_FALSE(WaitUntil([&] { return !tap.IsRunning(); }, std::chrono::seconds(1)));

    peer.Signal(SIGKILL);
    EXPECT_EQ(tap.Wait().exitCode, 0);
    EXPECT_TRUE(PumpUntil([&] { return own.Has(WM_LBUTTONUP); }));
    EXPECT_EQ(phone.Shoot().At(100, 100), own.color);
}

TEST_F(TwoProcesses, NeverShowHalfADrawing) {
    PostMessageW(peer.window, peer::kFlicker, 0, 0);
    // Leaves out the outermost pixels, so the whole area should have the colour of its first
    // pixel.
    const RECT area = kWorkArea.Inset(1, 1);
    for (int shot = 0; shot < 15; ++shot) {
        const Screenshot screen = phone.Shoot();
        EXPECT_EQ(screen.Count(area, screen.At(area.left, area.top)), area.Width() * area.Height());
    }
    peer.Signal(SIGKILL);
}

TEST(RegistryNotification, ComesForEachChangeOfItsValueByAnotherProcess) {
    TestPhone phone;
    Probe window(u"Own");
    const auto change = [](std::vector<std::string> words) {
        words.insert(words.begin(), {SystemProgram("phone"), "reg"});
        ASSERT_EQ(RunCommand(words).exitCode, 0);
    };
    const auto awaitNotices = [&](std::size_t count) {
        // Waits for an exact count, so a surplus notice makes it fail too.
        return PumpUntil([&] { return window.Got(WM_USER).size() == count; });
    };
    auto level = RegistryNotifyWindow(HKEY_LOCAL_MACHINE, u"\\Gps", u"Level", window, WM_USER, 7);
    // Serves as a marker: once its notice is in, an unwanted one for the earlier changes to the
    // other value would have shown up as well.
    const auto last = RegistryNotifyWindow(HKEY_LOCAL_MACHINE, u"Gps", u"Last", window, WM_USER + 1, 0);

    change({"set", "HKLM\\Gps", "Other", "9"});
    change({"set", "HKLM\\GPS", "level", "3"});
    ASSERT_TRUE(awaitNotices(1));
    EXPECT_EQ(window.messages.back().lParam, 7);
    // Writing the same 3 again is no change and brings no notice, while the deletion after it
    // brings one with 0.
    change({"set", "HKLM\\Gps", "Level", "3"});
    change({"delete", "HKLM\\Gps", "Level"});
    ASSERT_TRUE(awaitNotices(2));
    // Ends the watch, so the 4 written next must not appear in the final list.
    level.reset();
    change({"set", "HKLM\\Gps", "Level", "4"});
    change({"set", "HKLM\\Gps", "Last", "text"});
    ASSERT_TRUE(PumpUntil([&] { return window.Has(WM_USER + 1); }));
    EXPECT_THAT(window.Got(WM_USER), ElementsAre(3, 0));
}

}  // namespace
