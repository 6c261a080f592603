/*
 * Starts programs and carries command lines between them unchanged. CreateProcessW finds the file,
 * then host::Launch spawns it and leaves a detached thread to wait for its end and set the event.
 * A given command line travels as one argument behind a marker, by which CommandLineFromArguments
 * knows it in the child.
 */
#include "platform/base/Processes.h"

#include <csignal>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Debug.h"
#include "platform/base/Errors.h"
#include "platform/base/Host.h"
#include "platform/base/Volumes.h"

namespace fs = std::filesystem;

namespace {

/// Says that the one argument after it is the whole command line, which no splitting and joining has touched.
constexpr std::string_view kExactCommandLine = "--command-line";

/// A child that is waited for leaves no zombie, and its end can be told to whoever asks.
void WatchForEnd(const Process& process, std::string name) {
    std::thread([process, name = std::move(name)] {
        int status = 0;
        // A signal can interrupt the wait. Without the retry the event would be set while the
        // child still runs.
        TEMP_FAILURE_RETRY(waitpid(process.id, &status, 0));
        if (WIFSIGNALED(status))
            NKDbgPrintfW(u"%s was ended by signal %d\n", name, WTERMSIG(status));
        process.ended.Set();
    }).detach();
}

// A module file goes before a system program of the same name.
std::optional<fs::path> FindProgram(std::u16string_view name) {
    if (auto file = host::FindModuleFile(name))
        return file;
    const std::optional<std::u16string_view> stem = host::SystemModuleName(name, u".exe");
    return stem ? host::FindInstalled("bin", *stem) : std::nullopt;
}

std::u16string Quoted(std::u16string argument) {
    // Text that already holds a quote stays as it is, since SplitCommandLine toggles at every
    // quote and a further pair would turn its quoted parts inside out.
    if (argument.find(u' ') == argument.npos || argument.find(u'"') != argument.npos)
        return argument;
    const std::size_t colon = argument.find(u':');
    // -file:My Notes becomes -file:"My Notes". In -a b:c the colon comes after the blank, so the
    // whole argument is quoted. Without a colon the position is npos, which also means the whole.
    const bool isTagged = argument.starts_with(u'-') && colon < argument.find(u' ');
    return argument.insert(isTagged ? colon + 1 : 0, 1, u'"') + u'"';
}

}  // namespace

std::optional<Process> host::Launch(const std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    // The pointers lead into `arguments`, which must stay unchanged until the spawn returns.
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    // The child starts clean, whatever signals this process blocks or ignores, and away from the terminal: Ctrl+C
    // there is for the phone, which closes its programs in order.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The masks set above count only with their flags here.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t id = 0;
    const int error = posix_spawnp(&id, pointers.front(), nullptr, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        // posix_spawnp returns its error and need not set errno, from which the last error is
        // taken.
        errno = error;
        SetLastErrorFromErrno();
        return std::nullopt;
    }
    Process process{.id = DWORD(id)};
    WatchForEnd(process, fs::path(arguments.front()).filename());
    return process;
}

bool host::OpenAddress(const std::string& address) {
    return Launch({"xdg-open", address}).has_value();
}

std::optional<Process> CreateProcessW(std::u16string_view program, std::optional<std::u16string_view> commandLine) {
    const std::optional<fs::path> file = FindProgram(program);
    if (!file)
        return std::nullopt;
    // Without a command line the marker is left out too, and the child sees no arguments.
    if (!commandLine)
        return host::Launch({*file});
    return host::Launch({*file, std::string(kExactCommandLine), ToUtf8(*commandLine)});
}

bool ShellExecuteEx(const SHELLEXECUTEINFO& info) {
    return CreateProcessW(info.lpFile, info.lpParameters).has_value();
}

DWORD GetCurrentProcessId() {
    return getpid();
}

std::u16string GetModuleFileNameW() {
    std::error_code ignored;
    const fs::path self = fs::read_symlink("/proc/self/exe", ignored);
    for (const fs::path& layer : {host::Root(), host::Image()}) {
        // The link of /proc is already resolved, so the layer must be as well before the two
        // compare. A program outside the layer gives a path that begins with "..".
        const fs::path relative = self.lexically_relative(fs::canonical(layer, ignored));
        if (!relative.empty() && *relative.begin() != "..") {
            std::u16string path = u'/' + ToUtf16(relative.native());
            std::ranges::replace(path, u'/', u'\\');
            return path;
        }
    }
    // A system program gets the name by which FindProgram would find it: /usr/bin/foo becomes
    // \Windows\foo.exe.
    return Format(u"\\Windows\\%s.exe", self.filename().native());
}

std::u16string CommandLineFromArguments(int argc, const char* const* argv) {
    if (argc == 3 && argv[1] == kExactCommandLine)
        return ToUtf16(argv[2]);
    std::u16string commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? u" " : u"") + Quoted(ToUtf16(argv[i]));
    return commandLine;
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
    std::vector<std::u16string> words;
    bool inWord = false;
    bool inQuotes = false;
    for (const WCHAR character : commandLine) {
        if (character == u' ' && !inQuotes) {
            inWord = false;
            continue;
        }
        // A quote starts a word as well, so "" yields an empty word, while a run of blanks yields
        // none. For example, a "b c" "" gives three words: a, b c and an empty one.
        if (!std::exchange(inWord, true))
            words.emplace_back();
        if (character == u'"')
            inQuotes = !inQuotes;
        else
            words.back() += character;
    }
    return words;
}
