/*
 * Runs the phone program with given arguments and checks the form of its failures.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

inline CommandResult RunPhone(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), SystemProgram("phone"));
    return RunCommand(arguments);
}

inline void ExpectOneLineFailure(const CommandResult& result, const std::string& about) {
    EXPECT_EQ(result.exitCode, 1) << about;
    EXPECT_EQ(result.output, "");
    EXPECT_THAT(result.errors, testing::HasSubstr(about));
    /* The first newline must also be the last character: "bad\n" has it at 3, with size 4. */
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << result.errors;
}
