/*
 * Puts the phone through hung, busy and killed programs, its own sudden death and malformed
 * packets. Each test checks both the damage and what must survive it: other programs still answer
 * or close properly, input arrives complete, and a new phone can start. Programs run as
 * PeerProcess, while the packet test talks to the phone's socket itself.
 */
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

#include "phone/tests/RunPhone.h"
#include "platform/windows/Connection.h"
#include "platform/windows/tests/PeerProcess.h"
#include "platform/windows/tests/Probe.h"
#include "tests/support/TestPhone.h"

namespace {

// Sends a file descriptor with no data at all, hence the expected result of 0 bytes. The buffer is
// aligned because a cmsghdr is written into it.
void SendFileAlone(const wire::Connection& line, const host::Descriptor& file) {
    const int number = file.Number();
    alignas(cmsghdr) char attachment[CMSG_SPACE(sizeof number)]{};
    const msghdr message{.msg_control = attachment, .msg_controllen = sizeof attachment};
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    *header = {.cmsg_len = CMSG_LEN(sizeof number), .cmsg_level = SOL_SOCKET, .cmsg_type = SCM_RIGHTS};
    std::memcpy(CMSG_DATA(header), &number, sizeof number);
    ASSERT_EQ(sendmsg(line.Socket(), &message, 0), 0);
}

TEST(Faults, HungProgramFreezesNeitherThePhoneNorItsStop) {
    TestPhone phone;
    PeerProcess sound(u"Sound"), hung(u"Hung");
    hung.Hang();

    // Far more than its socket holds.
    phone.Type(std::string(20'000, 'x'));
    phone.Tap(225, 12);
    EXPECT_EQ(phone.Front(), "Sound");

    phone.Stop();
    // A negative exit code names the signal that ended the process: the hung program had to be
    // killed, while the other one closed by itself.
    EXPECT_EQ(hung.Wait().exitCode, -SIGKILL);
    EXPECT_EQ(sound.Wait().exitCode, 0);
    EXPECT_TRUE(sound.Says("Sound closed"));
}

TEST(Faults, BusyProgramLosesNoInput) {
    TestPhone phone;
    const Probe window(u"Own");
    std::string text;
    // The numbers run on to 2890 characters, in which a lost or swapped one shows up. None is
    // taken from the queue until all are typed.
    for (int number = 0; number < 1000; ++number)
        text += std::to_string(number);
    phone.Type(text);

    ASSERT_TRUE(
        PumpUntil([&] { return window.messages.size() > text.size() && window.Got(WM_CHAR).size() == text.size(); }));
    EXPECT_TRUE(std::ranges::equal(window.Got(WM_CHAR), text, {}, [](WPARAM unit) { return char(unit); }));
}

// The inner block takes the dead phone away before the next one starts.
TEST(Faults, ProgramsEndWithAKilledPhoneAndTheNextStartWorks) {
    {
        TestPhone phone;
        PeerProcess waiting(u"Waiting"), hung(u"Hung");
        hung.Hang();
        phone.Process().Signal(SIGKILL);
        phone.Process().Wait();
        EXPECT_TRUE(WaitUntil([&] { return !waiting.IsRunning() && !hung.IsRunning(); }));
        EXPECT_EQ(waiting.Wait().exitCode, 0) << "it leaves its message loop";
    }
    TestPhone next;
    const PeerProcess peer;
    EXPECT_EQ(SendMessageW(peer.window, peer::kAdd, 2, 3), 5);
}

TEST(Faults, InterruptedPhoneClosesItsProgramsFirst) {
    TestPhone phone;
    PeerProcess peer;
    phone.Process().Signal(SIGINT);
    EXPECT_EQ(phone.Process().Wait().exitCode, 0);
    EXPECT_TRUE(peer.Says("Peer closed"));
}

TEST(Faults, PacketOfAWrongSizeGetsAnError) {
    TestPhone phone;
    wire::Connection line = wire::Connection::ToPhone();
    const wire::Bytes whole =
        wire::Encode({.op = wire::Op::Stop, .serial = 1, .data = wire::Bytes(wire::kMaxData + 9)});
    // Too short for any header, one byte short of it, and longer than the largest packet. All go
    // over one connection, so it must survive each error.
    for (const std::size_t size : {std::size_t{1}, sizeof(wire::Header) - 1, whole.size()}) {
        ASSERT_EQ(write(line.Socket(), whole.data(), size), ssize_t(size));
        EXPECT_EQ(line.ReceiveBefore(wire::kNever).value().lParam, 0);
    }
    EXPECT_EQ(phone.Front(), "Idle");

    // An empty one is taken for hanging up, and the phone must not keep a file that came with it.
    auto [kept, sent] = wire::CreateLine();
    // The test's own copy of the descriptor closes at the end of this statement. From then on
    // farEnd sees the line close only if the phone has let go of its copy too.
    SendFileAlone(line, *std::exchange(sent, nullptr));
    wire::Connection farEnd(std::move(*kept));
    EXPECT_TRUE(WaitUntil([&] { return !farEnd.Receive() && !farEnd.IsOpen(); }));
}

}  // namespace
