#include "engine/transfer/TransferReader.h"

#include "engine/Folders.h"
#include "engine/Log.h"

bool CTransferReader::Open(std::u16string_view path) {
    m_damaged = false;
    if (!OpenFile(path, FileAccess::Read, OPEN_EXISTING))
        return false;
    m_bytesLeft = m_file.Size().value_or(0);
    return true;
}

std::optional<TransferredRecord> CTransferReader::GetRecord() {
    TransferredRecord record;
    VestigaItemStruct& fields = record.numbers;
    const bool whole = m_file && m_count > 0 && Get(fields.category) && Get(fields.createTime) &&
                       Get(fields.modifyTime) && Get(fields.rating) && Get(fields.latitude) && Get(fields.longitude) &&
                       Get(fields.cellLatitude) && Get(fields.cellLongitude) && GetText(record.name) &&
                       GetText(record.phone) && GetText(record.address) && GetText(record.note) &&
                       GetFile(record.photo, {}) && GetFile(record.voice, record.photo.Path());
    if (!whole) {
        // Nobody knows where the next record would begin.
        m_count = 0;
        return std::nullopt;
    }
    // A count that falls short of the records is as wrong as one that goes beyond them.
    if (--m_count == 0 && m_bytesLeft > 0)
        MarkDamaged();
    return record;
}

bool CTransferReader::Take(std::uint64_t size) {
    if (size > m_bytesLeft)
        return Failed(MarkDamaged(), size);
    m_bytesLeft -= size;
    return true;
}

bool CTransferReader::MarkDamaged() {
    m_damaged = true;
    return false;
}

bool CTransferReader::GetText(std::u16string& text) {
    DWORD count = 0;
    if (!Get(count) || !Take(std::uint64_t{count} * sizeof(WCHAR)))
        return false;
    if (count == 0)
        return true;
    std::u16string units(count, u'\0');
    if (!m_file.ReadAll(units.data(), units.size() * sizeof(WCHAR)))
        return false;
    units.back() = u'\0';
    text = FieldText(units);
    return true;
}

bool CTransferReader::GetFile(TemporaryFile& file, std::u16string_view pathInUse) {
    std::u16string storedName;
    if (!GetText(storedName))
        return false;
    if (storedName.empty())
        return true;

    DWORD size = 0;
    const std::u16string_view name = PathFileName(storedName);
    if (!Get(size) || !Take(size))
        return false;
    if (name.empty() || name == u"." || name == u"..")
        return Failed(MarkDamaged());

    std::u16string path = std::u16string(kTemporaryFolder).append(name);
    if (EqualNoCase(path, pathInUse))
        path += u'~';
    CreateDirectoryW(kTemporaryFolder);
    File unpacked = CreateFileW(path, FileAccess::Write, CREATE_ALWAYS);
    if (!unpacked)
        return Failed(false, GetLastError());
    file = TemporaryFile(path);
    return CopyBytes(m_file, unpacked, size) && unpacked.Close();
}
