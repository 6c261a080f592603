/*
 * Does the file work for the channel and turns the system's last error into the negative codes of
 * CSdkFile. Reads and writes go through RetryWhileDenied, while opening, closing and seeking are
 * tried once. The functions at the end work on paths and need no open file.
 */
#include "navplugins/tomtom/SdkFile.h"

#include "navplugins/common/Polling.h"
#include "platform/base/Text.h"

namespace {

// Call it straight after the failure, before another system call replaces the last error.
int LastError(CSdkFile::Error otherwise) {
    switch (GetLastError()) {
    case ERROR_DISK_FULL:
        return CSdkFile::kDiskFull;
    case ERROR_WRITE_PROTECT:
        return CSdkFile::kWriteProtected;
    case ERROR_NOT_READY:
        return CSdkFile::kNotReady;
    default:
        return otherwise;
    }
}

std::optional<std::size_t> RetryWhileDenied(auto transfer) {
    constexpr int kMoreTries = 3;
    constexpr DWORD kPause = 500;
    std::optional<std::size_t> count;
    // Only a denied transfer is tried again, after half a second; any other error ends the loop at
    // once. A count of 0 is a result too and ends it. The caller gets the outcome of the last try.
    Poll(kMoreTries, kPause, [&] { return (count = transfer()) || GetLastError() != ERROR_ACCESS_DENIED; });
    return count;
}

}  // namespace

int CSdkFile::Open(std::string_view path) {
    m_file = CreateFileW(ToUtf16(path), FileAccess::Read, OPEN_EXISTING);
    return m_file ? 0 : LastError(kReadFailed);
}

int CSdkFile::Create(std::string_view path) {
    m_file = CreateFileW(ToUtf16(path), FileAccess::ReadWrite, CREATE_ALWAYS);
    return m_file ? 0 : LastError(kWriteFailed);
}

int CSdkFile::Close() {
    return m_file.Close() ? 0 : LastError(kWriteFailed);
}

int CSdkFile::Read(std::span<char> block) {
    const std::optional count = RetryWhileDenied([&] { return m_file.Read(block.data(), block.size()); });
    if (!count)
        return LastError(kReadFailed);
    // Zero bytes mean the end of the file, which gets a code of its own so that a positive result
    // always means data.
    return *count > 0 ? int(*count) : kNothingToRead;
}

int CSdkFile::ReadLine(std::string& line, std::size_t limit) {
    line.resize(limit);
    const int count = Read(line);
    // An error code is negative and leaves the line empty.
    line.resize(std::max(count, 0));
    if (const std::size_t end = line.find('\n'); end != line.npos) {
        line.resize(end + 1);
        // Goes back over what was read past the line feed. With 10 bytes read and a line of 4, it
        // moves by -6, and the next read begins at the following line.
        Seek(std::ssize(line) - count, FILE_CURRENT);
    }
    return count < 0 ? count : int(line.size());
}

int CSdkFile::Write(std::string_view block) {
    const std::optional count = RetryWhileDenied([&] { return m_file.Write(block.data(), block.size()); });
    // A write that took only part of the block is a failure too.
    return count == block.size() ? int(*count) : LastError(kWriteFailed);
}

int CSdkFile::Seek(std::int64_t distance, SeekOrigin origin) {
    return m_file.Seek(distance, origin) ? 0 : LastError(kReadFailed);
}

bool IsDirectory(std::string_view path) {
    const std::optional<FileInfo> info = GetFileAttributesW(ToUtf16(path));
    // A path that does not exist is neither a directory nor a file.
    return info && info->isDirectory;
}

bool IsFile(std::string_view path) {
    const std::optional<FileInfo> info = GetFileAttributesW(ToUtf16(path));
    return info && !info->isDirectory;
}

bool RemoveFile(std::string_view path) {
    // A directory of that name is left alone and answered with true.
    return !IsFile(path) || DeleteFileW(ToUtf16(path));
}
