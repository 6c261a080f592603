/*
 * Runs command-line tools and returns their output, with RunTool() as the one place where a
 * non-zero exit code becomes an exception.
 */
#include "tests/support/Tools.h"

#include <sstream>
#include <stdexcept>

#include "platform/base/Host.h"
#include "tests/support/Command.h"

std::string RunTool(const Arguments& command) {
    const CommandResult result = RunCommand(command);
    if (result.exitCode != 0)
        throw std::runtime_error(command.front() + " failed: " + result.errors);
    return result.output;
}

std::string Convert(Arguments arguments) {
    arguments.insert(arguments.begin(), "convert");
    return RunTool(arguments);
}

std::string ReadTags(const std::filesystem::path& file, Arguments tags) {
    tags.insert(tags.begin(), {"exiftool", "-n", "-s3", file});
    return RunTool(tags);
}

// Without -overwrite_original, exiftool would leave a backup copy beside the file.
void WriteTags(const std::filesystem::path& file, Arguments tags) {
    tags.insert(tags.begin(), {"exiftool", "-n", "-overwrite_original", file});
    RunTool(tags);
}

// Reads the dynamic symbol table, so names with hidden visibility do not appear. Those that begin
// with two underscores, such as __asan_init, are dropped.
std::vector<std::string> ExportedNames(const std::string& library) {
    const auto file = host::InstallFolder() / "lib" / ("lib" + library + ".so");
    std::istringstream symbols(RunTool({"nm", "-DC", "--defined-only", "--format=just-symbols", file}));
    std::vector<std::string> names;
    for (std::string name; std::getline(symbols, name);) {
        if (!name.starts_with("__"))
            names.push_back(name);
    }
    return names;
}
