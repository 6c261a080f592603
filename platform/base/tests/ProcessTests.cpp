/*
 * Checks that a started program gets its command line unchanged, that joined arguments split back
 * into the same ones, and that events and joins wake or time out as asked. The peer program leaves
 * what it received in the registry, where the first test reads it.
 */
#include <gmock/gmock.h>

#include "platform/base/Clock.h"
#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "tests/support/Sandbox.h"

TEST(Processes, AProgramGetsItsCommandLineExactly) {
    const std::u16string path = u"\\Program Files\\Peer.exe";
    const std::u16string commandLine = u"-a  \"b c\" $(touch x); 🥐 ";
    InstallOnPhone(TestPeer("base_peer"), path);

    // The wait comes before the read, because the value is there only once the peer has run. The
    // path differs from the installed one in case and slashes and must still find it.
    CreateProcessW(u"/program files/peer.exe", commandLine).value().ended.Wait();
    EXPECT_EQ(RegistryGetString(HKEY_CURRENT_USER, u"Peer", path), commandLine);
    EXPECT_FALSE(CreateProcessW(u"sh"));
    EXPECT_FALSE(CreateProcessW(u"../../../../../../bin/sh"));
}

TEST(Processes, ArgumentsWithBlanksAreQuoted) {
    const char* arguments[] = {"program", "-task:create", "-photo:\\My Card\\a.jpg", "two words"};
    const std::u16string commandLine = CommandLineFromArguments(std::size(arguments), arguments);
    // The program's own name is dropped, and the quotes open after "-photo:" rather than before
    // the switch.
    EXPECT_EQ(commandLine, u"-task:create -photo:\"\\My Card\\a.jpg\" \"two words\"");
    EXPECT_THAT(SplitCommandLine(commandLine + u" \"\""),
                testing::ElementsAre(u"-task:create", u"-photo:\\My Card\\a.jpg", u"two words", u""));
}

TEST(Threads, EventsWakeOnceOrStaySet) {
    const Event once, lasting(Event::ManualReset);
    const Thread setter([=] { once.Set(); });
    // The answer is an index into the list: `lasting` at 0 is unset, so 1 means `once`. This wait
    // uses up the signal, so the next one fails.
    EXPECT_EQ(WaitForMultipleObjects({lasting, once}), 1u);
    EXPECT_FALSE(once.Wait(0));

    lasting.Set();
    EXPECT_TRUE(lasting.Wait(0) && lasting.Wait(0));
}

TEST(Threads, AJoinTimesOutOnTheLayersClock) {
    constexpr DWORD kHour = 3'600'000;
    host::SetClockSpeed(1e6);
    const Event release;
    Thread thread([=] { release.Wait(); });

    const DWORD start = GetTickCount();
    EXPECT_FALSE(thread.Join(kHour));
    // Unsigned subtraction stays right even when the tick count wraps between the two readings.
    EXPECT_GE(GetTickCount() - start, kHour);

    release.Set();
    EXPECT_TRUE(thread.Join());
    EXPECT_FALSE(thread);
}
