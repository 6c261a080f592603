#include "platform/base/Volumes.h"

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Descriptor.h"
#include "platform/base/Errors.h"
#include "platform/base/Files.h"
#include "platform/base/Host.h"
#include "platform/base/RunOptions.h"
#include "platform/base/Text.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr std::u16string_view kModuleFolder = u"\\Windows\\";

bool Exists(const fs::path& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

/// Without case, but with no conversion for the many names that differ at once.
bool NamesMatch(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if ((a[i] | b[i]) & 0x80)
            break;
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    }
    return EqualNoCase(ToUtf16(a), ToUtf16(b));
}

std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name) {
    if (fs::path exact = folder / name; Exists(exact))
        return exact;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
    while (const dirent* entry = entries ? readdir(entries.get()) : nullptr) {
        if (NamesMatch(entry->d_name, name))
            return folder / entry->d_name;
    }
    return std::nullopt;
}

bool StaysInside(const fs::path& entry, const fs::path& layer) {
    std::error_code error;
    if (!fs::is_symlink(entry, error))
        return true;
    const fs::path relative = fs::canonical(entry, error).lexically_relative(fs::canonical(layer, error));
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != kStateFolderName;
}

/// The entry of that name, which need not exist yet. Nothing for a link that leads outside.
std::optional<fs::path> EntryForWriting(const fs::path& folder, const std::string& name, const fs::path& layer) {
    fs::path entry = FindEntry(folder, name).value_or(folder / name);
    if (StaysInside(entry, layer))
        return entry;
    SetLastError(ERROR_ACCESS_DENIED);
    return std::nullopt;
}

std::optional<fs::path> FindInAnyLayer(const Location& location, std::span<const std::string> names) {
    for (const fs::path& layer : location.layers) {
        if (auto found = FindInLayer(layer, names))
            return found;
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return std::nullopt;
}

std::vector<std::string> NamesOf(std::u16string_view path) {
    std::u16string uniform(path);
    std::ranges::replace(uniform, u'/', u'\\');
    std::vector<std::string> names;
    for (const std::u16string_view name : SplitText(uniform, u'\\')) {
        if (name == u".." && !names.empty())
            names.pop_back();
        else if (!name.empty() && name != u"." && name != u"..")
            names.push_back(ToUtf8(name));
    }
    return names;
}

}  // namespace

std::optional<Location> Locate(std::u16string_view path) {
    Location location{.names = NamesOf(path)};
    const std::string_view top = location.names.empty() ? std::string_view() : location.names.front();
    const bool onCard = NamesMatch(top, ToUtf8(kCardName));
    const fs::path card = onCard ? CurrentRunOptions().card : "";
    if (path.empty() || path.find(u'\0') != path.npos || NamesMatch(top, kStateFolderName) ||
        (onCard && card.empty())) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    if (onCard) {
        location.layers = {card};
        location.names.erase(location.names.begin());
    } else {
        location.layers = {Root(), Image()};
    }
    return location;
}

std::optional<fs::path> FindInLayer(const fs::path& layer, std::span<const std::string> names) {
    std::optional<fs::path> path = layer;
    for (const std::string& name : names) {
        path = FindEntry(*path, name);
        if (!path || !StaysInside(*path, layer))
            return std::nullopt;
    }
    return path;
}

std::optional<fs::path> MakeFolders(const Location& location, std::span<const std::string> names) {
    const fs::path& layer = location.layers.front();
    fs::path folder = layer;
    for (const std::string& name : names) {
        const std::optional<fs::path> entry = EntryForWriting(folder, name, layer);
        if (!entry)
            return std::nullopt;
        std::error_code error;
        if (fs::create_directory(*entry, error))
            FlushFolder(folder);
        if (error) {
            errno = error.value();
            SetLastErrorFromErrno();
            return std::nullopt;
        }
        folder = *entry;
    }
    return folder;
}

bool FlushFolder(const fs::path& folder) {
    const Descriptor entries(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return entries && fsync(entries.Number()) == 0;
}

std::optional<fs::path> PathForReading(std::u16string_view path) {
    const std::optional<Location> location = Locate(path);
    return location ? FindInAnyLayer(*location, location->names) : std::nullopt;
}

std::optional<fs::path> PathForWriting(std::u16string_view path) {
    const std::optional<Location> location = Locate(path);
    if (!location)
        return std::nullopt;
    if (location->names.empty())
        return location->layers.front();

    const auto folderNames = std::span(location->names).first(location->names.size() - 1);
    std::optional<fs::path> folder = FindInLayer(location->layers.front(), folderNames);
    if (!folder) {
        // A folder that only the image has gets its twin in the root with the first file.
        if (!FindInAnyLayer(*location, folderNames)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return std::nullopt;
        }
        folder = MakeFolders(*location, folderNames);
    }
    return folder ? EntryForWriting(*folder, location->names.back(), location->layers.front()) : std::nullopt;
}

std::optional<fs::path> FindInstalled(std::string_view folder, std::u16string_view name) {
    return FindEntry(InstallFolder() / folder, ToUtf8(name));
}

std::optional<fs::path> FindModuleFile(std::u16string_view name) {
    const bool isBare = !name.empty() && PathFileName(name) == name;
    return PathForReading(isBare ? std::u16string(kModuleFolder).append(name) : name);
}

std::optional<std::u16string_view> SystemModuleName(std::u16string_view name, std::u16string_view extension) {
    if (StartsWithNoCase(name, kModuleFolder))
        name.remove_prefix(kModuleFolder.size());
    if (name.size() >= extension.size() && EqualNoCase(name.substr(name.size() - extension.size()), extension))
        name.remove_suffix(extension.size());
    if (name.empty() || PathFileName(name) != name)
        return std::nullopt;
    return name;
}

}  // namespace host
