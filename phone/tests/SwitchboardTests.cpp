/*
 * Feeds encoded packets to a Switchboard and judges it by the packets it sends back. The fixture
 * is itself the Outside that the switchboard talks to, so whatever is sent during Receive is
 * already in the sent list when Receive returns. Request builds on that to turn a packet into an
 * immediate answer, and the tests use it for refusals, for a question passed between clients, and
 * for a long random run.
 */
#include <random>

#include <gtest/gtest.h>

#include "phone/Switchboard.h"

using namespace wire;

namespace {

struct SwitchboardTest : testing::Test, Outside {
    void Send(const Client& client, Packet packet) override { sent.emplace_back(client, std::move(packet)); }
    void Display(const Frame&) override {}
    void StartJournal() override {}
    void Kill(ProcessId) override {}

    /// Nothing when the answer does not come at once.
    std::optional<Packet> Request(const Client& client, Packet request) {
        // Starting from an empty list keeps an earlier reply from passing for this one. The list
        // then holds just what this request caused, which the tests also read directly.
        sent.clear();
        request.serial = 1;
        switchboard.Receive(client, Encode(request));
        // Only the last packet counts, and it must be a reply to the same client; a question sent
        // to another client therefore reads as no answer yet.
        const bool answered = !sent.empty() && sent.back().first == client && sent.back().second.op == Op::Reply;
        return answered ? std::optional(sent.back().second) : std::nullopt;
    }

    HWND JoinWithWindow(const Client& client) {
        Request(client, {.op = Op::Join});
        return HWND(Request(client, {.op = Op::Create, .data = PackWindow({.place = kWorkArea})})->lParam);
    }

    std::vector<std::pair<Client, Packet>> sent;
    Switchboard switchboard{*this};
    const Client first{1, 101}, second{2, 102}, stranger{3, 103};
};

TEST_F(SwitchboardTest, RefusesWhatIsMalformedStaleOrAnothers) {
    // The second call for the first client repeats Join, which is refused as in the cases below,
    // but its Create still yields a window.
    const HWND own = JoinWithWindow(first), foreign = JoinWithWindow(second), stale = JoinWithWindow(first);
    Request(first, {.op = Op::Destroy, .window = stale});
    const Packet cases[] = {
        {.op = Op(9999), .window = own},
        {.op = Op::Activate, .window = own},
        {.op = Op::Join},
        {.op = Op::Create, .data = Bytes(7)},
        {.op = Op::Create, .data = PackWindow({.owner = stale})},
        {.op = Op::Create, .data = PackWindow({.place = {INT32_MIN, 0, INT32_MAX, 10}})},
        {.op = Op::Move, .window = own},
        {.op = Op::Show, .window = own, .code = 77},
        {.op = Op::Show, .window = stale},
        {.op = Op::OpenLine, .window = stale},
        {.op = Op::Post, .window = foreign, .code = WM_COPYDATA},
        {.op = Op::Destroy, .window = foreign},
        {.op = Op::Release, .data = PackArray(std::u16string(u"Never held"))},
        {.op = Op::WatchRegistry, .window = own, .data = Bytes(3)},
        {.op = Op::Pen, .code = WM_CLOSE},
    };
    // A refusal is still an answer: value() throws if no reply came at once, and an lParam of 0
    // means refused.
    for (const Packet& request : cases)
        EXPECT_EQ(Request(first, request).value().lParam, 0) << "case " << &request - cases;
    // Describe depends on having joined, not on owning the window: the stranger gets 0, while a
    // joined client may describe another's window.
    EXPECT_EQ(Request(stranger, {.op = Op::Describe, .window = own})->lParam, 0);
    EXPECT_EQ(Request(first, {.op = Op::Describe, .window = foreign})->lParam, 1);
}

TEST_F(SwitchboardTest, TakesTheAnswerToAChoiceOnlyFromTheWindowThatWasAsked) {
    JoinWithWindow(second);
    const auto dialog = Request(second, {.op = Op::Create, .data = PackWindow({.exStyle = WS_EX_DLGMODALFRAME})});
    Request(second, {.op = Op::Show, .window = HWND(dialog->lParam), .code = SW_SHOW});
    // No reply comes yet, because the choice is put to the dialog's client. The packet sent last
    // is that question, and its serial is what an answer must carry.
    ASSERT_FALSE(Request(first, {.op = Op::Choose, .wParam = IDOK}));
    const DWORD serial = sent.back().second.serial;

    // Receive is called directly, since Request would clear the list and overwrite the serial. Of
    // the two packets expected, one is the question and the other the single accepted answer.
    switchboard.Receive(stranger, Encode({.serial = serial, .lParam = 666}));
    switchboard.Receive(second, Encode({.serial = serial, .lParam = 7}));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().second.lParam, 7);
}

TEST_F(SwitchboardTest, IsLeftCleanByAnyRunOfRequests) {
    // The fixed seed makes each run repeat the same steps.
    std::mt19937 random(1);
    const auto below = [&](std::size_t count) { return DWORD(random() % count); };
    // From -200 to 499, so rectangles may lie off the screen or have their edges reversed.
    const auto coordinate = [&] { return LONG(below(700)) - 200; };
    std::vector<HWND> windows{HWND{}};
    const auto anyWindow = [&] {
        // Picks among the newest eight: with 20 entries, indexes 12 to 19. The null handle at
        // index 0 is thus tried only until eight windows have been added.
        return windows[windows.size() - 1 - below(std::min<std::size_t>(windows.size(), 8))];
    };
    const Client clients[] = {first, second, stranger, {4, first.process}};

    for (int step = 0; step < 6000; ++step) {
        const Client& client = clients[below(std::size(clients))];
        const RECT place{coordinate(), coordinate(), coordinate(), coordinate()};
        const UINT codes[] = {0, 1, 2, 3, 4, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN};
        const Bytes data[] = {{}, Pack(place), PackWindow({anyWindow(), below(8) << 16, below(8), place})};
        // The range ends just before Stop, so that is never sent. The serial of 0 is replaced in
        // Request.
        const Packet request{Op(below(DWORD(Op::Stop))),     0,           anyWindow(),
                             codes[below(std::size(codes))], below(0x72), MAKELONG(place.left, place.top),
                             data[below(std::size(data))]};
        const auto reply = Request(client, request);
        if (reply && reply->file && request.op == Op::Create) {
            Map<SharedPicture>(reply->file)->Write([](SharedPicture::Pixels&) {});
            windows.push_back(HWND(reply->lParam));
            Request(client, {.op = Op::Show, .window = windows.back(), .code = SW_SHOW});
        }
        // About 20 times in 6000 steps a client drops out in the middle of things; a later random
        // Join can bring it back.
        if (below(300) == 0)
            switchboard.Disconnect(client);
    }
    // Shows that the run really created windows and was not merely a string of refusals.
    EXPECT_GT(windows.size(), 10u);

    for (const Client& client : clients)
        switchboard.Disconnect(client);
    const HWND window = JoinWithWindow(first);
    // Anything left over from the disconnected clients would appear in this list beside the new
    // window.
    EXPECT_EQ(UnpackArray<HWND>(Request(first, {.op = Op::ListWindows})->data), std::vector{window});
    EXPECT_TRUE(Request(first, {.op = Op::Help})) << "no input is held back";
}

}  // namespace
