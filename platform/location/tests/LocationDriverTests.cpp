/*
 * Talks to the driver by its device name, as a program would, with requests and replies laid out
 * as bytes at fixed offsets. The protocol's structs are left out on purpose of the checks, so a
 * field that moves makes them fail.
 */
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/RunOptions.h"
#include "platform/location/tests/Record.h"

namespace {

Record Request(std::size_t size) {
    return Record(size).Put<DWORD>(0, 3).Put<DWORD>(4, DWORD(size));
}

std::optional<Record> Ask(DWORD code, const Record& request, std::size_t replySize) {
    Record reply(replySize);
    const File driver = CreateFileW(u"CLL0:", FileAccess::Read, OPEN_EXISTING);
    const auto length = DeviceIoControl(driver, code, request.bytes, reply.bytes);
    // A refusal passes here and is left to the caller, but a served request has to fill the whole
    // reply.
    EXPECT_EQ(length.value_or(replySize), replySize);
    return length ? std::optional(reply) : std::nullopt;
}

TEST(LocationDriver, TheNetworkProviderGivesThePositionOfTheRunOrNone) {
    const Record list = Ask(0, Request(140), 460).value();
    ASSERT_EQ(list.Get<LONG>(8), 1);
    EXPECT_EQ(list.Text(12, 16), "network");
    // The first provider starts at 12, after the reserved bytes and the count. Its poll code lies
    // 52 bytes further in.
    const auto pollCode = list.Get<DWORD>(12 + 52);

    // 3 marks a good reply, and 4 is the kind for no location.
    EXPECT_EQ(Ask(pollCode, Request(140), 88), Record(88).Put<DWORD>(0, 3).Put<DWORD>(8, 4));

    const host::RunLease lease({.position = {{48.137, -11.575}}});
    Record expected(88);
    expected.Put<DWORD>(0, 3).Put<DWORD>(12, 1);
    expected.Put<BYTE>(12 + 20, 1).Put(12 + 24, 48.137f).Put<BYTE>(12 + 28, 1).Put(12 + 32, -11.575f);
    EXPECT_EQ(Ask(pollCode, Request(140), 88), expected);
}

TEST(LocationDriver, AnAddressHoldsTheTownItsPositionAndAsMuchOfItsRegionAsFits) {
    // Asks for up to two addresses, yet one comes back.
    const Record reply = Ask(5, Request(180).Put(8, 51.22f).Put(12, 6.78f).Put<LONG>(20, 2), 27664).value();
    ASSERT_EQ(reply.Get<LONG>(12), 1);
    EXPECT_EQ(reply.Text(16 + 1216, 64), "Düsseldorf");
    // Reads 32 units although the field has 16, which shows that the cut name did not run into the
    // next field.
    EXPECT_EQ(reply.Text(16 + 1056, 32), "North Rhine-West");
    EXPECT_TRUE(reply.Get<BYTE>(16) && reply.Get<BYTE>(16 + 16));
    EXPECT_NEAR(reply.Get<double>(16 + 8), 51.2217, 0.001);
    EXPECT_NEAR(reply.Get<double>(16 + 24), 6.7762, 0.001);
}

// Each request misses by one thing: an unknown code, a size one byte short, an older version
// number, or a reply buffer one byte too small.
TEST(LocationDriver, RefusesWhatIsNotOneOfItsRequests) {
    EXPECT_FALSE(Ask(99, Request(140), 460));
    EXPECT_FALSE(Ask(0, Request(139), 460));
    EXPECT_FALSE(Ask(0, Request(140).Put<DWORD>(0, 2), 460));
    EXPECT_FALSE(Ask(5, Request(180), 27663));
}

}  // namespace
