/*
 * Runs the tests inside a Sandbox that outlives them all.
 */
#include <gmock/gmock.h>

#include "tests/support/Sandbox.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    const Sandbox sandbox;
    return RUN_ALL_TESTS();
}
