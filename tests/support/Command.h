#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CommandResult {
    int exitCode;  ///< minus the signal for a program that was killed
    std::string output;
    std::string errors;
};

/// A host program that runs beside the test. It is killed when this goes, or when the test's process dies.
class Command {
public:
    explicit Command(const std::vector<std::string>& arguments);
    Command(const Command&) = delete;
    ~Command();

    int Id() const { return m_id; }
    bool IsRunning();
    void Signal(int signal);

    /// What it has written so far.
    std::string Output() const;
    std::string Errors() const;

    CommandResult Wait();

private:
    bool Reap(int options);

    std::filesystem::path m_output;
    std::filesystem::path m_errors;
    int m_id = 0;
    int m_exitCode = 0;
    bool m_running = false;
};

inline CommandResult RunCommand(const std::vector<std::string>& arguments) {
    return Command(arguments).Wait();
}
