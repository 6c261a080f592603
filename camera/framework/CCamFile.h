#pragma once

#include "camera/framework/CCamError.h"
#include "platform/base/Files.h"

/// A file whose failures, but for those of opening, are raised through the error frames. It closes itself quietly.
class CCamFile {
public:
    // The flags of Open: one kind of access, and how the file comes to be.
    static constexpr UINT kRead = 0;
    static constexpr UINT kWrite = 1;
    static constexpr UINT kReadWrite = 2;
    static constexpr UINT kCreate = 0x1000;
    static constexpr UINT kNoTruncate = 0x2000;

    bool Open(std::u16string_view path, UINT flags, CCamError* error = nullptr);

    std::u16string GetFileName() const;
    std::u16string GetFileTitle() const;
    const std::u16string& GetFilePath() const { return m_path; }
    void SetFilePath(std::u16string_view path) { m_path = path; }

    std::uint64_t GetPosition() { return Seek(0, FILE_CURRENT); }
    std::uint64_t Seek(std::int64_t distance, SeekOrigin origin);
    std::uint64_t GetLength();
    void SetLength(std::uint64_t length);

    std::size_t Read(std::span<BYTE> buffer);
    void Write(std::span<const BYTE> bytes);
    void Flush();
    void Close();

    /// Closes without raising.
    void Abort();

private:
    File m_file;
    std::u16string m_path;
};
