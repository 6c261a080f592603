#include "camera/framework/CCamFile.h"

#include "camera/StringIds.h"
#include "camera/framework/CamPaths.h"
#include "camera/framework/ErrorFrame.h"

namespace {

CCamError FileError() {
    return CCamError(IDS_FILE_FAILED, {0, 0, 0, GetLastError()});
}

void Require(bool succeeded) {
    if (!succeeded)
        ThrowCamError(FileError());
}

FileAccess AccessOf(UINT flags) {
    if (flags & CCamFile::kReadWrite)
        return FileAccess::ReadWrite;
    return flags & CCamFile::kWrite ? FileAccess::Write : FileAccess::Read;
}

FileDisposition DispositionOf(UINT flags) {
    if (!(flags & CCamFile::kCreate))
        return OPEN_EXISTING;
    return flags & CCamFile::kNoTruncate ? OPEN_ALWAYS : CREATE_ALWAYS;
}

}  // namespace

bool CCamFile::Open(std::u16string_view path, UINT flags, CCamError* error) {
    m_path = path;
    m_file = CreateFileW(m_path, AccessOf(flags), DispositionOf(flags));
    if (!m_file && error)
        *error = FileError();
    return bool(m_file);
}

std::u16string CCamFile::GetFileName() const {
    return std::u16string(FileNameOf(m_path));
}

std::u16string CCamFile::GetFileTitle() const {
    const std::u16string name = GetFileName();
    return name.substr(0, name.rfind(u'.'));
}

std::uint64_t CCamFile::Seek(std::int64_t distance, SeekOrigin origin) {
    const auto position = m_file.Seek(distance, origin);
    Require(position.has_value());
    return position.value_or(0);
}

std::uint64_t CCamFile::GetLength() {
    const auto length = m_file.Size();
    Require(length.has_value());
    return length.value_or(0);
}

void CCamFile::SetLength(std::uint64_t length) {
    Require(m_file.Seek(std::int64_t(length), FILE_BEGIN) && m_file.SetEndOfFile());
}

std::size_t CCamFile::Read(std::span<BYTE> buffer) {
    if (buffer.empty())
        return 0;
    const auto count = m_file.Read(buffer.data(), buffer.size());
    Require(count.has_value());
    return count.value_or(0);
}

void CCamFile::Write(std::span<const BYTE> bytes) {
    if (bytes.empty())
        return;
    const auto count = m_file.Write(bytes.data(), bytes.size());
    Require(count.has_value());
    if (count && *count < bytes.size())
        ThrowCamError(CCamError(IDS_SHORT_WRITE));
}

void CCamFile::Flush() {
    Require(!m_file || m_file.Flush());
}

void CCamFile::Close() {
    m_path.clear();
    Require(!m_file || m_file.Close());
}

void CCamFile::Abort() {
    m_path.clear();
    m_file = File();
}
