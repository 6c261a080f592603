#include "ui/util/BufferedFile.h"

bool PathExists(std::u16string_view path) {
    return GetFileAttributesW(path).has_value();
}

bool BufferedFile::Open(std::u16string_view path, FileDisposition disposition, FileAccess access) {
    if (m_file)
        return false;
    m_file = CreateFileW(path, access, disposition);
    return bool(m_file);
}

bool BufferedFile::Close() {
    return m_file && m_file.Close();
}

std::size_t BufferedFile::Read(void* buffer, std::size_t size) {
    return m_file && buffer ? m_file.Read(buffer, size).value_or(0) : 0;
}

std::size_t BufferedFile::Write(const void* data, std::size_t size) {
    return m_file && data ? m_file.Write(data, size).value_or(0) : 0;
}

void BufferedFile::WriteBOM() {
    constexpr BYTE kMark[] = {0xFF, 0xFE};
    Write(kMark, sizeof kMark);
}

std::size_t BufferedFile::WriteLine(std::u16string_view text) {
    const std::u16string line = std::u16string(text) + u"\r\n";
    return Write(line.data(), line.size() * sizeof(WCHAR));
}

std::uint64_t BufferedFile::GetSize() const {
    return m_file ? m_file.Size().value_or(0) : 0;
}
