#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Threads.h"

/// A program that was started. Letting go of this does not end it.
struct Process {
    DWORD id = 0;
    Event ended{Event::ManualReset};
};

/// Starts the program at that path, or of that name in \Windows. Without such a file "X.exe" is the system's program X.
/// The command line reaches it exactly as given.
std::optional<Process> CreateProcessW(std::u16string_view program,
                                      std::optional<std::u16string_view> commandLine = std::nullopt);

struct SHELLEXECUTEINFO {
    std::u16string lpFile;
    std::optional<std::u16string> lpParameters;
};

/// Opens a program.
bool ShellExecuteEx(const SHELLEXECUTEINFO& info);

DWORD GetCurrentProcessId();

/// The program's path on the phone, such as "\Windows\VelmoVestiga.exe".
std::u16string GetModuleFileNameW();

/// The command line of this program: the one given to CreateProcessW, or the arguments from a terminal joined by
/// blanks. An argument with a blank is put in quotes; in the form -tag:value only its value is.
std::u16string CommandLineFromArguments(int argc, const char* const* argv);

/// The words of a command line, without the quotes that hold them together.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);
