/*
 * Takes the lease on the run, then lets the server work on the calling thread or, when there is a
 * window, on a second thread while the window keeps the calling one. The lease is a local of
 * Start, so it is held until server and window are gone.
 */
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "phone/Commands.h"
#include "phone/HostWindow.h"
#include "phone/Server.h"
#include "phone/StartOptions.h"
#include "platform/base/Host.h"

namespace {

/// From now on, the debug output of the phone and of the programs that it starts goes to a fresh log.
void BeginDebugLog() {
    const std::filesystem::path path = host::Root() / "debug.log";
    // The log's own descriptor closes on exec, but the copy that dup2 makes as standard error does
    // not, so started programs inherit it.
    const host::Descriptor log(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600));
    if (!log || dup2(log.Number(), STDERR_FILENO) < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
}

void RunHeadless(const StartOptions& options) {
    Server server({});
    BeginDebugLog();
    server.Run(options.journalCommandLine);
}

void RunInWindow(const StartOptions& options) {
    HostWindow window(options.scale);
    Server server([&](const wire::Frame& frame) { window.Display(frame); });
    BeginDebugLog();
    // Declared last and so destroyed first: its destructor joins the thread while the server and
    // the window are still there.
    const std::jthread serving([&] {
        server.Run(options.journalCommandLine);
        window.Close();
    });
    window.Run();
}

}  // namespace

void commands::Start(Arguments arguments) {
    const StartOptions options = StartOptions::Parse(arguments);
    const host::RunLease lease(options.run);
    if (!lease) {
        // Saved at once, since IsHeld may change errno.
        const int error = errno;
        if (host::RunLease::IsHeld())
            throw CommandFailure("a phone is already running on " + host::Root().string());
        throw std::system_error(error, std::generic_category(), "cannot write to " + host::Root().string());
    }
    options.headless ? RunHeadless(options) : RunInWindow(options);
}
