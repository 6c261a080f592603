/*
 * Carries what the start command was told to the code that runs the phone.
 */
#pragma once

#include "phone/Arguments.h"
#include "platform/base/RunOptions.h"

struct StartOptions {
    bool headless = false;
    std::optional<int> scale;
    host::RunOptions run;
    std::u16string journalCommandLine;

    /// Throws CommandFailure.
    static StartOptions Parse(Arguments arguments);
};
