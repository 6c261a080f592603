#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/base/Files.h"

/// A file of the channel. The navigator may have it open too, so a read or write that is denied is tried again.
/// Calls answer a count or 0, or a negative Error.
class CSdkFile {
public:
    enum Error {
        kNothingToRead = -6,
        kNotReady = -18,
        kWriteFailed = -23,
        kDiskFull = -26,
        kReadFailed = -9000,
        kWriteProtected = -9001
    };

    int Open(std::string_view path);
    int Create(std::string_view path);
    int Close();

    int Read(std::span<char> block);

    /// Up to and with the first line feed, within `limit` bytes.
    int ReadLine(std::string& line, std::size_t limit);

    int Write(std::string_view block);
    int Seek(std::int64_t distance, SeekOrigin origin);
    std::uint64_t Size() const { return m_file.Size().value_or(0); }

private:
    File m_file;
};

bool IsDirectory(std::string_view path);
bool IsFile(std::string_view path);

/// True when the file is gone, whether or not it was there.
bool RemoveFile(std::string_view path);
