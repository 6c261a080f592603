/*
 * Joins the process to the running phone and only then hands over to WinMain, whose result becomes
 * the exit status; without a phone, WinMain never runs.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/base/Processes.h"
#include "platform/windows/Membership.h"
#include "platform/windows/WinMain.h"
#include "platform/windows/Windows.h"

int main(int argc, char** argv) {
    if (!wire::Membership::JoinAsProgram()) {
        std::fprintf(stderr, "%s: no phone is running; start one with \"phone start\"\n",
                     program_invocation_short_name);
        return EXIT_FAILURE;
    }
    return WinMain(nullptr, nullptr, CommandLineFromArguments(argc, argv).c_str(), SW_SHOWNORMAL);
}
