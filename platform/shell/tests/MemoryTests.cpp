/*
 * Expects room for 8 MiB to be found, but not for 1 PiB.
 */
#include <gtest/gtest.h>

#include "platform/shell/Shell.h"

TEST(FreeMemory, IsThatOfTheHost) {
    EXPECT_TRUE(SHCloseApps(std::uint64_t{8} << 20));
    EXPECT_FALSE(SHCloseApps(std::uint64_t{1} << 50));
}
