#include "platform/base/Files.h"

#include <cerrno>
#include <map>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/base/Descriptor.h"
#include "platform/base/Format.h"
#include "platform/base/Host.h"
#include "platform/base/Volumes.h"

namespace fs = std::filesystem;

namespace {

bool Fail() {
    host::SetLastErrorFromErrno();
    return false;
}

FILETIME ToFileTime(const timespec& time) {
    return FILETIME::FromCount(kUnixEpoch.Count() + time.tv_sec * 1000 * FILETIME::kPerMillisecond +
                               time.tv_nsec / 100);
}

std::optional<FileInfo> Describe(const fs::path& path) {
    struct stat own, target;
    if (lstat(path.c_str(), &own) != 0 || stat(path.c_str(), &target) != 0) {
        Fail();
        return std::nullopt;
    }
    return FileInfo{.name = ToUtf16(path.filename().native()),
                    .isDirectory = S_ISDIR(target.st_mode),
                    .isLink = S_ISLNK(own.st_mode),
                    .size = std::uint64_t(target.st_size),
                    .lastWrite = ToFileTime(target.st_mtim)};
}

bool MatchesPattern(std::u16string_view name, std::u16string_view pattern) {
    return pattern == u"*.*" ||
           fnmatch(ToUtf8(FoldCase(pattern)).c_str(), ToUtf8(FoldCase(name)).c_str(), FNM_NOESCAPE) == 0;
}

std::vector<std::u16string> NamesIn(const host::Location& folder) {
    std::vector<std::u16string> names;
    for (const fs::path& layer : folder.layers) {
        std::error_code error;
        fs::directory_iterator entry(host::FindInLayer(layer, folder.names).value_or(""), error);
        for (; !error && entry != end(entry); entry.increment(error))
            names.push_back(ToUtf16(entry->path().filename().native()));
    }
    // The host allows a backslash in a name. Here that would spell a path to something else.
    std::erase_if(names, [](const std::u16string& name) { return PathFileName(name) != name; });
    if (folder.names.empty())
        names.emplace_back(host::kCardName);
    return names;
}

/// An existing file that may be changed, which one of the image may not.
std::optional<fs::path> OwnFile(std::u16string_view path) {
    const std::optional<host::Location> location = host::Locate(path);
    if (!location)
        return std::nullopt;
    std::optional<fs::path> file = host::FindInLayer(location->layers.front(), location->names);
    if (!file && host::PathForReading(path))
        SetLastError(ERROR_ACCESS_DENIED);
    return file;
}

bool FlushFile(const fs::path& path) {
    const host::Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return (file && fsync(file.Number()) == 0) || Fail();
}

/// The content must be on the disk before the name is: else a crash could leave the name on half a file.
bool Replace(const fs::path& source, const fs::path& target) {
    if (!FlushFile(source))
        return false;
    if (rename(source.c_str(), target.c_str()) != 0)
        return Fail();
    host::FlushFolder(target.parent_path());
    return true;
}

bool CopyContent(File& source, std::u16string_view to) {
    constexpr std::size_t kChunk = 64 * 1024;
    File target = CreateFileW(to, FileAccess::Write, CREATE_ALWAYS);
    if (!target)
        return false;
    std::vector<std::byte> buffer(kChunk);
    while (const std::optional<std::size_t> count = source.Read(buffer.data(), buffer.size())) {
        if (*count == 0)
            return target.Close();
        if (!target.WriteAll(buffer.data(), *count))
            break;
    }
    return false;
}

}  // namespace

std::optional<FileInfo> GetFileAttributesW(std::u16string_view path) {
    const std::optional<fs::path> found = host::PathForReading(path);
    return found ? Describe(*found) : std::nullopt;
}

std::vector<FileInfo> FindFiles(std::u16string_view pattern) {
    const std::u16string_view namePattern = PathFileName(pattern);
    const std::u16string folder = u'\\' + std::u16string(pattern.substr(0, pattern.size() - namePattern.size()));
    const std::optional<host::Location> location = host::Locate(folder);
    if (!location)
        return {};

    std::map<std::u16string, FileInfo> byName;
    for (const std::u16string& name : NamesIn(*location)) {
        if (auto info = MatchesPattern(name, namePattern) ? GetFileAttributesW(folder + name) : std::nullopt) {
            info->name = name;
            byName.try_emplace(FoldCase(name), std::move(*info));
        }
    }
    std::vector<FileInfo> found;
    for (auto& [name, info] : byName)
        found.push_back(std::move(info));
    return found;
}

bool CreateDirectoryW(std::u16string_view path) {
    const std::optional<host::Location> location = host::Locate(path);
    return location && host::MakeFolders(*location, location->names);
}

bool DeleteFileW(std::u16string_view path) {
    const std::optional<fs::path> file = OwnFile(path);
    return file && (unlink(file->c_str()) == 0 || Fail());
}

bool CopyFileW(std::u16string_view from, std::u16string_view to) {
    File source = CreateFileW(from, FileAccess::Read, OPEN_EXISTING);
    if (!source)
        return false;
    const std::u16string draftName = Format(u"%s.%u.part", to, gettid());
    const std::optional<fs::path> draft = host::PathForWriting(draftName);
    const std::optional<fs::path> target = host::PathForWriting(to);
    if (!draft || !target)
        return false;
    if (CopyContent(source, draftName) && Replace(*draft, *target))
        return true;
    unlink(draft->c_str());
    return false;
}

bool CopyFileContent(std::u16string_view from, std::u16string_view to) {
    File source = CreateFileW(from, FileAccess::Read, OPEN_EXISTING);
    return source && CopyContent(source, to);
}

bool MoveFileW(std::u16string_view from, std::u16string_view to) {
    const std::optional<fs::path> source = OwnFile(from);
    const std::optional<fs::path> target = source ? host::PathForWriting(to) : std::nullopt;
    if (!target)
        return false;
    if (Replace(*source, *target))
        return true;
    return errno == EXDEV && CopyFileW(from, to) && DeleteFileW(from);
}

std::optional<std::vector<BYTE>> ReadWholeFile(std::u16string_view path, std::size_t limit) {
    File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    const std::optional<std::uint64_t> size = file ? file.Size() : std::nullopt;
    if (!size)
        return std::nullopt;
    if (*size > limit) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return std::nullopt;
    }
    std::vector<BYTE> bytes(*size);
    return file.ReadAll(bytes.data(), bytes.size()) ? std::optional(std::move(bytes)) : std::nullopt;
}

std::optional<std::uint64_t> GetDiskFreeSpaceExW(std::u16string_view path) {
    const std::optional<host::Location> location = host::Locate(path);
    if (!location)
        return std::nullopt;

    std::span<const std::string> names = location->names;
    std::optional<fs::path> nearest;
    while (!(nearest = host::FindInLayer(location->layers.front(), names)))
        names = names.first(names.size() - 1);

    struct statvfs volume;
    if (statvfs(nearest->c_str(), &volume) != 0) {
        Fail();
        return std::nullopt;
    }
    return std::uint64_t{volume.f_bavail} * volume.f_frsize;
}

std::u16string SHGetSpecialFolderPath(SpecialFolder folder) {
    return folder == CSIDL_PROGRAM_FILES ? u"\\Program Files" : u"\\My Documents\\My Pictures";
}

std::u16string_view PathFileName(std::u16string_view path) {
    return path.substr(path.find_last_of(u"\\/") + 1);
}
