#pragma once

// The outside tools that make the tests' input and judge their output. Each call throws when its tool fails.

#include <filesystem>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

/// Answers what the program printed.
std::string RunTool(const Arguments& command);

/// The same for ImageMagick.
std::string Convert(Arguments arguments);

/// What exiftool reads: one value in each line, numbers as they are stored.
std::string ReadTags(const std::filesystem::path& file, Arguments tags);

/// Each tag is given as "-Name=value".
void WriteTags(const std::filesystem::path& file, Arguments tags);

/// The demangled names that a library in lib/ exports, without the sanitizers' own.
std::vector<std::string> ExportedNames(const std::string& library);
