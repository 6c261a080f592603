/*
 * Stops another process at its system calls through ptrace and picks out those that write, flush,
 * rename or delete. The constructor starts a thread that attaches, and waits only to hear whether
 * that worked. Follow then runs on this thread until the chosen call comes or the process ends.
 * Meanwhile the owner may read the two atomics, but m_place only once m_tripped is true.
 */
#include "tests/soak/DiskTripwire.h"

#include <csignal>
#include <filesystem>
#include <future>
#include <optional>
#include <utility>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// PTRACE_O_TRACESYSGOOD adds the high bit, which tells a system call's stop from a real SIGTRAP.
constexpr int kSystemCallStop = SIGTRAP | 0x80;

/// Nothing for a socket, shared memory or a program's own output.
std::optional<std::string> OnFile(const std::string& verb, int process, std::uint64_t descriptor) {
    std::error_code ignored;
    const fs::path file =
        fs::read_symlink("/proc/" + std::to_string(process) + "/fd/" + std::to_string(descriptor), ignored);
    // The link of a socket or pipe reads like "socket:[123]", which exists as no path.
    if (descriptor <= STDERR_FILENO || !fs::exists(file, ignored))
        return std::nullopt;
    return verb + ' ' + (fs::is_directory(file, ignored) ? "folder" : file.extension().native());
}

std::optional<std::string> PendingDiskCall(int process) {
    __ptrace_syscall_info call{};
    // A call stops the process on entry and again on exit. Only the entry is taken, so each call
    // counts once, while it can still be prevented.
    if (ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY)
        return std::nullopt;
    switch (call.entry.nr) {
    case SYS_write:
    case SYS_pwrite64:
        return OnFile("write", process, call.entry.args[0]);
    case SYS_fsync:
    case SYS_fdatasync:
        return OnFile("flush", process, call.entry.args[0]);
#ifdef SYS_rename
    case SYS_rename:
#endif
    case SYS_renameat:
        return "rename";
#ifdef SYS_unlink
    case SYS_unlink:
#endif
    case SYS_unlinkat:
        return "delete";
    default:
        return std::nullopt;
    }
}

/// The file that a pending write goes to.
std::optional<fs::path> FileWritten(int process) {
    __ptrace_syscall_info call{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof call, &call) <= 0 || call.op != PTRACE_SYSCALL_INFO_ENTRY ||
        (call.entry.nr != SYS_write && call.entry.nr != SYS_pwrite64))
        return std::nullopt;
    std::error_code ignored;
    return fs::read_symlink("/proc/" + std::to_string(process) + "/fd/" + std::to_string(call.entry.args[0]), ignored);
}

/// A file is copied in hundreds of writes, which would leave the other calls hardly a chance.
bool Counts(int repeats) {
    constexpr int kSampled = 64;
    // Of 130 like calls in a row, those with repeats 0, 2, 64 and 128 count.
    return repeats % kSampled == 0 || repeats == 2;
}

}  // namespace

DiskTripwire::DiskTripwire(int process, int callsToPass, std::function<void()> strike,
                           std::optional<fs::path> copiesIn) {
    // Links in /proc show resolved paths, and Follow compares the folder by its text.
    if (copiesIn)
        copiesIn = fs::canonical(*copiesIn);
    std::promise<int> attachment;
    std::future<int> error = attachment.get_future();
    // A process is traced by one thread, and is let go when that ends.
    m_tracer = std::jthread([=, this, attachment = std::move(attachment)]() mutable {
        const bool attached = ptrace(PTRACE_SEIZE, process, nullptr, PTRACE_O_TRACESYSGOOD) == 0 &&
                              ptrace(PTRACE_INTERRUPT, process, nullptr, nullptr) == 0;
        attachment.set_value(attached ? 0 : errno);
        if (attached)
            Follow(process, callsToPass, strike, copiesIn);
    });
    if (const int code = error.get())
        throw std::system_error(code, std::generic_category(), "cannot trace the program");
}

void DiskTripwire::Follow(int process, int callsToPass, const std::function<void()>& strike,
                          const std::optional<fs::path>& copiesIn) {
    std::string previous;
    int repeats = 0;
    std::optional<fs::path> copy;  // being written
    for (int status = 0; waitpid(process, &status, __WALL) == process && WIFSTOPPED(status);) {
        const bool atCall = WSTOPSIG(status) == kSystemCallStop;
        if (const auto call = atCall ? PendingDiskCall(process) : std::nullopt) {
            // Calls are alike if their descriptions are: writes to two .vol files in turn make one
            // run.
            repeats = std::exchange(previous, *call) == *call ? repeats + 1 : 0;
            bool counts = Counts(repeats);
            if (copiesIn) {
                const auto file = FileWritten(process);
                // This replaces the sampling. After two writes to one copy, a flush counts, and so
                // does a write to another file.
                counts = copy && file != copy;
                copy = file && file->parent_path() == *copiesIn ? file : std::nullopt;
            }
            // With 0 the first counted call is struck; kNever is below every count.
            if (counts && m_passed++ == callsToPass) {
                m_place = *call;
                strike();
                // Set last, so that whoever sees it finds the place filled in and the strike done.
                m_tripped = true;
                ptrace(PTRACE_DETACH, process, nullptr, nullptr);
                return;
            }
        }
        // A signal must be handed on, or the process would never get it; the stop that
        // PTRACE_INTERRUPT causes is none.
        const bool isSignal = !atCall && status >> 16 != PTRACE_EVENT_STOP;
        ptrace(PTRACE_SYSCALL, process, nullptr, isSignal ? WSTOPSIG(status) : 0);
    }
}
