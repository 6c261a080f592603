/*
 * Puts recording scripts in the place of the desktop's programs and hands their calls to the test,
 * oldest first. A null byte ends each argument, so spaces and line breaks in it survive.
 */
#include "tests/support/HostRequests.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "tests/support/Sandbox.h"

namespace fs = std::filesystem;

namespace {

// Each call leaves one file, named by its time, that appears only when it is whole.
constexpr char kRecorder[] = R"script(#!/bin/sh
folder=$(dirname "$0")
printf '%s\0' "$(basename "$0")" "$@" > "$folder/draft.$$" && mv "$folder/draft.$$" "$folder/calls/$(date +%s%N).$$"
)script";

// The set sorts by path, and the names begin with the time in nanoseconds, so the first is the
// oldest.
std::set<fs::path> WaitingCalls() {
    return {fs::directory_iterator(ScratchPath("desktop/calls")), {}};
}

}  // namespace

void InstallHostRecorders() {
    const fs::path folder = ScratchPath("desktop");
    fs::create_directories(folder / "calls");
    for (const char* name : {"xdg-open", "xdg-email"}) {
        WriteHostFile(folder / name, kRecorder);
        fs::permissions(folder / name, fs::perms::owner_all);
    }
    // Only programs started from now on inherit this path.
    setenv("PATH", (folder.string() + ':' + std::getenv("PATH")).c_str(), true);
}

bool HasHostRequest() {
    return !WaitingCalls().empty();
}

HostRequest NextHostRequest() {
    if (!WaitUntil(HasHostRequest))
        return {};
    const fs::path oldest = *WaitingCalls().begin();
    std::istringstream call(ReadHostFile(oldest));
    fs::remove(oldest);

    HostRequest request;
    // Each argument ends with a null byte, so an empty one is kept and none is added at the end.
    for (std::string argument; std::getline(call, argument, '\0');)
        request.push_back(argument);
    return request;
}
