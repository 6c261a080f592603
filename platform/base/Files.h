#pragma once

// The phone's file system: the user's root, laid over the read-only image, and the storage card. Names match without
// regard to case, both slashes separate, and no path or link leads outside. A failed call sets the last error.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Errors.h"

class StreamDevice;

enum class FileAccess { Read, Write, ReadWrite };
enum FileDisposition { OPEN_EXISTING, OPEN_ALWAYS, CREATE_ALWAYS };
enum SeekOrigin { FILE_BEGIN, FILE_CURRENT, FILE_END };

/// An open file or stream device. It closes itself.
class File {
public:
    File() = default;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    ~File();

    explicit operator bool() const { return m_descriptor >= 0 || m_device; }

    /// How many bytes were moved: fewer than asked only at the end of the file, or when the disk fills up.
    std::optional<std::size_t> Read(void* buffer, std::size_t size);
    std::optional<std::size_t> Write(const void* data, std::size_t size);

    /// True when all of it was moved.
    bool ReadAll(void* buffer, std::size_t size) { return Read(buffer, size) == size; }
    bool WriteAll(const void* data, std::size_t size) { return Write(data, size) == size; }

    /// The new position.
    std::optional<std::uint64_t> Seek(std::int64_t distance, SeekOrigin origin);
    std::optional<std::uint64_t> Size() const;
    bool SetEndOfFile();

    /// Returns when what was written is on the disk.
    bool Flush();
    bool Close();

private:
    friend File CreateFileW(std::u16string_view, FileAccess, FileDisposition);
    friend std::optional<std::size_t> DeviceIoControl(const File&, DWORD, std::span<const std::byte>,
                                                      std::span<std::byte>);

    int m_descriptor = -1;
    std::shared_ptr<StreamDevice> m_device;
};

/// Opens a file, or a stream device by a name such as "GPS0:".
File CreateFileW(std::u16string_view path, FileAccess access, FileDisposition disposition);

/// One request to a stream device. Answers the length of the reply.
std::optional<std::size_t> DeviceIoControl(const File& device, DWORD code, std::span<const std::byte> input,
                                           std::span<std::byte> output);

struct FileInfo {
    std::u16string name;
    bool isDirectory = false;
    bool isLink = false;  ///< a second name for something else on the same volume; following these can go in circles
    std::uint64_t size = 0;
    FILETIME lastWrite{};  ///< UTC
};

/// Nothing when the path is empty or names nothing.
std::optional<FileInfo> GetFileAttributesW(std::u16string_view path);

/// The entries that match a path whose last name may hold "*", sorted by name. "*.*" matches every entry.
std::vector<FileInfo> FindFiles(std::u16string_view pattern);

/// Makes the folder and its missing parents. True also when it exists.
bool CreateDirectoryW(std::u16string_view path);
bool DeleteFileW(std::u16string_view path);

/// Both replace the target in one step, and return when the change is on the disk. After a failure it is as it was.
bool CopyFileW(std::u16string_view from, std::u16string_view to);
bool MoveFileW(std::u16string_view from, std::u16string_view to);
/// Writes the copy as it reads, and leaves it where a failure stops it: for a copy that MoveFileW then puts in place.
bool CopyFileContent(std::u16string_view from, std::u16string_view to);

/// Nothing for a file that cannot be read or is larger than `limit`.
std::optional<std::vector<BYTE>> ReadWholeFile(std::u16string_view path, std::size_t limit);

/// The free bytes on the volume where the path lies, or would lie.
std::optional<std::uint64_t> GetDiskFreeSpaceExW(std::u16string_view path);

enum SpecialFolder { CSIDL_PROGRAM_FILES = 38, CSIDL_MYPICTURES = 39 };
std::u16string SHGetSpecialFolderPath(SpecialFolder folder);

/// What follows the last separator.
std::u16string_view PathFileName(std::u16string_view path);
