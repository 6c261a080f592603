/*
 * Gives the tests a temporary folder and an environment of their own, which the programs they
 * start inherit. The Sandbox must exist before the other helpers are used, since they find their
 * files through its folder. The phone file helpers translate a phone path and leave the reading
 * and writing to the host file helpers. DebugOutput redirects the error stream into a scratch file
 * for as long as it lives.
 */
#include "tests/support/Sandbox.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "tests/support/HostRequests.h"

namespace fs = std::filesystem;

namespace {

// Empty until the Sandbox is made. Before that, ScratchPath would give a path relative to the
// current folder.
fs::path& Folder() {
    static fs::path folder;
    return folder;
}

fs::path PathForWriting(std::u16string_view path) {
    CreateDirectoryW(path.substr(0, path.size() - PathFileName(path).size()));
    return host::PathForWriting(path).value();
}

}  // namespace

Sandbox::Sandbox() {
    std::string folder = fs::temp_directory_path() / "vestiga-XXXXXX";
    // Replaces the six X in the string itself, so the folder's real name is known only afterwards.
    if (!mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    Folder() = folder;

    setenv("VESTIGA_ROOT", ScratchPath("root").c_str(), true);
    setenv("LC_ALL", "C.UTF-8", true);
    setenv("SDL_AUDIODRIVER", "none", true);
    setenv("VESTIGA_CAMERA", "", true);
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "VESTIGA_IMAGE", "VESTIGA_CLOCK_SPEED"})
        unsetenv(variable);
    InstallHostRecorders();
}

Sandbox::~Sandbox() {
    // Taking the error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
}

fs::path ScratchPath(std::string_view name) {
    return Folder() / name;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + limit;
    // Pauses for 1, 2, 4, 8, 16 and then 20 ms each time. The condition is tested before the first
    // pause and once more after the last.
    for (milliseconds pause = 1ms; !condition(); pause = std::min(pause * 2, 20ms)) {
        if (steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(pause);
    }
    return true;
}

void WritePhoneFile(std::u16string_view path, std::string_view bytes) {
    WriteHostFile(PathForWriting(path), bytes);
}

std::string ReadPhoneFile(std::u16string_view path) {
    return ReadHostFile(HostPath(path));
}

// Prefers the file as it is found for reading, and otherwise names the place where it would be
// written. It is empty when there is neither.
fs::path HostPath(std::u16string_view path) {
    if (auto existing = host::PathForReading(path))
        return *existing;
    return host::PathForWriting(path).value_or("");
}

void WriteHostFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that is missing or cannot be read gives an empty string, just like an empty one.
std::string ReadHostFile(const fs::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

fs::path SystemProgram(std::string_view name) {
    return host::InstallFolder() / "bin" / name;
}

fs::path TestPeer(std::string_view name) {
    return host::InstallFolder() / "tests/peers" / name;
}

void InstallOnPhone(const fs::path& file, std::u16string_view path) {
    fs::copy_file(file, PathForWriting(path), fs::copy_options::overwrite_existing);
}

bool SignalPhoneProgram(std::string_view name, int signal) {
    // Entries in environ end with a null byte. Including it keeps a longer path that merely begins
    // like ours from matching.
    const std::string ourRoot = "VESTIGA_ROOT=" + ScratchPath("root").string() + '\0';
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const fs::path& process = entry.path();
        // The kernel keeps only 15 characters of a name in comm, so a longer name is never found.
        // Processes that have just ended or belong to others read as empty and are passed over.
        if (ReadHostFile(process / "comm") == std::string(name) + '\n' &&
            ReadHostFile(process / "environ").find(ourRoot) != std::string::npos)
            return kill(std::stoi(process.filename()), signal) == 0;
    }
    return false;
}

void RemoveFromImage(std::u16string_view path) {
    const fs::path copy = ScratchPath("image");
    if (!fs::exists(copy)) {
        fs::copy(host::Image(), copy, fs::copy_options::recursive);
        // Has to come before the removal, so that the file is looked up in the copy and the
        // installed image stays whole. Later calls go on with the same copy.
        setenv("VESTIGA_IMAGE", copy.c_str(), true);
    }
    fs::remove_all(host::PathForReading(path).value());
}

// The copy of the original stream closes on exec, so started programs do not inherit it. They do
// inherit the redirected one, and their output lands in the file too.
DebugOutput::DebugOutput() : m_original(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
    static int count = 0;
    m_file = ScratchPath("debug-" + std::to_string(++count));
    const int file = open(m_file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    dup2(file, STDERR_FILENO);
    close(file);
}

DebugOutput::~DebugOutput() {
    dup2(m_original, STDERR_FILENO);
    close(m_original);
    // Whoever reads a failed test's output wants to see this too.
    std::fputs(Text().c_str(), stderr);
}

std::string DebugOutput::Text() const {
    return ReadHostFile(m_file);
}
