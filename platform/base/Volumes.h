#pragma once

// How phone paths map onto the host's folders. For this room only.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host {

inline constexpr std::u16string_view kCardName = u"Storage Card";
inline constexpr std::string_view kStateFolderName = ".system";

/// A phone path, taken apart.
struct Location {
    /// The host folders that are laid over each other to form its volume. Only the first is written to.
    std::vector<std::filesystem::path> layers;
    /// The names that lead from the volume's top to the path.
    std::vector<std::string> names;
};

/// Nothing for a path that can name no file: an empty one, or one on a card that is not there.
std::optional<Location> Locate(std::u16string_view path);

/// What the names lead to in one layer.
std::optional<std::filesystem::path> FindInLayer(const std::filesystem::path& layer,
                                                 std::span<const std::string> names);

/// Makes these folders in the written layer, and answers the last.
std::optional<std::filesystem::path> MakeFolders(const Location& location, std::span<const std::string> names);

/// Returns when the folder's entries are on the disk.
bool FlushFolder(const std::filesystem::path& folder);

/// The system's own program or library of that file name, whatever its case.
std::optional<std::filesystem::path> FindInstalled(std::string_view folder, std::u16string_view name);

/// The phone's file for a program or library: a bare name is looked for in \Windows.
std::optional<std::filesystem::path> FindModuleFile(std::u16string_view name);

/// The name without its extension, if it is one that the system's own modules answer to: bare, or in \Windows.
std::optional<std::u16string_view> SystemModuleName(std::u16string_view name, std::u16string_view extension);

}  // namespace host
