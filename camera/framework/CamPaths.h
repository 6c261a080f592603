#pragma once

#include <string>
#include <string_view>

/// A text of less than two characters stays as it is.
std::u16string AddBackslash(std::u16string_view path);

/// Also true for a folder.
bool FileExists(std::u16string_view path);

// Both split at the last "/", ":" or "\".

std::u16string_view FileNameOf(std::u16string_view path);

enum class Separator { Drop, Keep };

/// The whole text when it has no separator.
std::u16string_view FolderOf(std::u16string_view path, Separator separator);
