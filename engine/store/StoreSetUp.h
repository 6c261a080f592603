#pragma once

#include <optional>
#include <string_view>

namespace store {

/// Mounts the process's volume, making it when it is missing. One that is corrupt or of another version is set aside
/// first. One that merely cannot be reached now stays where it is, and the call fails. Answers the store's version.
std::optional<int> Open(std::u16string_view path);

/// The version of any volume file.
std::optional<int> ProbeVersion(std::u16string_view path);

}  // namespace store
