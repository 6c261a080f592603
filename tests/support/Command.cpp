/*
 * Forks and runs a program whose output goes to files of its own in the scratch folder. Unlike a
 * pipe, these never fill up and block it, and they can be read while it runs. Reap alone collects
 * the exit code, once.
 */
#include "tests/support/Command.h"

#include <atomic>
#include <csignal>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Sandbox.h"

namespace {

constexpr int kCouldNotStart = 127;

void Redirect(int stream, const char* file, int flags) {
    const int descriptor = open(file, flags, 0600);
    dup2(descriptor, stream);
    close(descriptor);
}

}  // namespace

Command::Command(const std::vector<std::string>& arguments) {
    static std::atomic<int> count = 0;
    const std::string name = "command-" + std::to_string(++count);
    m_output = ScratchPath(name + ".out");
    m_errors = ScratchPath(name + ".err");

    // Built before the fork, because the child of a process with threads should not allocate
    // memory.
    std::vector<char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);

    m_id = fork();
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        Redirect(STDIN_FILENO, "/dev/null", O_RDONLY);
        Redirect(STDOUT_FILENO, m_output.c_str(), O_WRONLY | O_CREAT | O_APPEND);
        Redirect(STDERR_FILENO, m_errors.c_str(), O_WRONLY | O_CREAT | O_APPEND);
        execvp(pointers.front(), pointers.data());
        // Unlike exit, this does not flush the buffers copied from the test.
        _exit(kCouldNotStart);
    }
    // A failed fork looks like a program that could not start: not running, with code 127.
    m_running = m_id > 0;
    m_exitCode = kCouldNotStart;
}

Command::~Command() {
    Signal(SIGKILL);
    Reap(0);
}

bool Command::IsRunning() {
    return !Reap(WNOHANG);
}

void Command::Signal(int signal) {
    if (m_running)
        kill(m_id, signal);
}

std::string Command::Output() const {
    return ReadHostFile(m_output);
}

std::string Command::Errors() const {
    return ReadHostFile(m_errors);
}

CommandResult Command::Wait() {
    Reap(0);
    return {m_exitCode, Output(), Errors()};
}

bool Command::Reap(int options) {
    // With WNOHANG, 0 means that it still runs. Once it is reaped, m_running keeps Signal from a
    // process that got the same number.
    if (int status = 0; m_running && TEMP_FAILURE_RETRY(waitpid(m_id, &status, options)) != 0) {
        m_exitCode = WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
        m_running = false;
    }
    return !m_running;
}
