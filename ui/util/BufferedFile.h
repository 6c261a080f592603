#pragma once

#include <string_view>

#include "platform/base/Files.h"
#include "ui/util/ByteStream.h"

bool PathExists(std::u16string_view path);

/// A file that is read whole, or written as lines of UTF-16.
class BufferedFile : public ByteStream {
public:
    /// False also when a file is open already; that one stays open.
    bool Open(std::u16string_view path, FileDisposition disposition, FileAccess access);
    bool Close();

    std::size_t Read(void* buffer, std::size_t size) override;
    std::size_t Write(const void* data, std::size_t size) override;

    void WriteBOM();

    /// The text and CR LF. Answers the bytes written.
    std::size_t WriteLine(std::u16string_view text);

    std::uint64_t GetSize() const;

private:
    File m_file;
};
