#include "engine/transfer/TransferWriter.h"

#include <limits>

#include "engine/Folders.h"
#include "engine/Log.h"
#include "engine/transfer/RecordLayout.h"

namespace {

std::u16string TemporaryName(std::u16string_view source, std::u16string_view role) {
    constexpr std::size_t kExtensionLength = 3;
    const SYSTEMTIME now = GetLocalTime();
    return Format(u"%s%04d%02d%02d%02d%02d%02d_%s.%s", kTemporaryFolder, now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond, role,
                  source.substr(source.size() - std::min(source.size(), kExtensionLength)));
}

}  // namespace

bool CTransferWriter::Open(std::u16string_view path) {
    if (!OpenFile(path, FileAccess::Write, CREATE_ALWAYS))
        return false;
    m_whole = true;
    return true;
}

bool CTransferWriter::Close() {
    if (!m_file)
        return false;
    const bool flushed = m_file.Flush();
    return m_file.Close() && flushed && m_whole;
}

bool CTransferWriter::Cancel() {
    if (!m_file)
        return false;
    m_file.Close();
    return DeleteFileW(m_path);
}

bool CTransferWriter::PutRecord(const VestigaItemStruct& fields) {
    // A backup must be read back whole: what the reader would take for damage is not written at all.
    if (!RecordLayout::IsWritable(fields)) {
        m_whole = false;
        return Failed(false, TextOrEmpty(fields.name));
    }
    m_whole = Put(fields.category) && Put(fields.createTime) && Put(fields.modifyTime) && Put(fields.rating) &&
              Put(fields.latitude) && Put(fields.longitude) && Put(fields.cellLatitude) && Put(fields.cellLongitude) &&
              PutText(TextOrEmpty(fields.name)) && PutText(TextOrEmpty(fields.phone)) &&
              PutText(TextOrEmpty(fields.address)) && PutText(TextOrEmpty(fields.note)) &&
              PutFile(TextOrEmpty(fields.thumbnailPath), u"Thumb") && PutFile(TextOrEmpty(fields.voicePath), u"Wave");
    if (m_whole)
        ++m_count;
    return m_whole;
}

bool CTransferWriter::PutBytes(const void* data, std::size_t size) {
    // Nothing that follows a gap could be read back.
    m_whole = m_whole && m_file && m_file.WriteAll(data, size);
    return m_whole;
}

bool CTransferWriter::PutText(std::u16string_view text) {
    if (text.empty())
        return Put(DWORD{0});
    return Put(static_cast<DWORD>(text.size() + 1)) && PutBytes(text.data(), text.size() * sizeof(WCHAR)) && Put(u'\0');
}

bool CTransferWriter::PutFile(std::u16string_view path, std::u16string_view role) {
    if (path.empty())
        return PutText({});
    File source = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
    const auto size = source ? source.Size() : std::nullopt;
    if (!size || *size > std::numeric_limits<DWORD>::max())
        return Failed(false, path);
    const auto length = static_cast<DWORD>(*size);
    return PutText(TemporaryName(path, role)) && Put(length) && CopyBytes(source, m_file, length) && m_file.Flush();
}
