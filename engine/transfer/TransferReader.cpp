#include "engine/transfer/TransferReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "engine/Folders.h"
#include "engine/Log.h"

namespace {

constexpr std::uint64_t kTrailerSize = sizeof(DWORD);
/// Category, the two times, rating and the four coordinates.
constexpr std::size_t kNumbersSize = 2 * sizeof(DWORD) + 2 * sizeof(FILETIME) + 4 * sizeof(double);

/// Reads a file forwards through a block of it, and skips what it need not read.
class Cursor {
public:
    Cursor(File& file, std::uint64_t position, std::uint64_t end) : m_file(file), m_position(position), m_end(end) {}

    std::uint64_t Position() const { return m_position; }
    std::uint64_t Left() const { return m_end - m_position; }

    /// False when fewer bytes are left, or they cannot be read.
    bool Read(void* bytes, std::size_t size) {
        if (size > Left() || size > m_block.size())
            return false;
        if (m_position < m_blockStart || m_position + size > m_blockStart + m_blockLength) {
            const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(m_block.size(), Left()));
            if (!m_file.Seek(static_cast<std::int64_t>(m_position), FILE_BEGIN) ||
                !m_file.ReadAll(m_block.data(), length))
                return Failed(false, GetLastError());
            m_blockStart = m_position;
            m_blockLength = length;
        }
        std::memcpy(bytes, m_block.data() + (m_position - m_blockStart), size);
        m_position += size;
        return true;
    }

    bool Skip(std::uint64_t size) {
        if (size > Left())
            return false;
        m_position += size;
        return true;
    }

    template <typename Number>
    std::optional<Number> Get() {
        Number number{};
        return Read(&number, sizeof number) ? std::optional(number) : std::nullopt;
    }

private:
    File& m_file;
    std::uint64_t m_position, m_end;
    std::array<BYTE, 4096> m_block;
    std::uint64_t m_blockStart = 0;
    std::size_t m_blockLength = 0;
};

bool SkipText(Cursor& at) {
    const auto count = at.Get<DWORD>();
    return count && at.Skip(std::uint64_t{*count} * sizeof(WCHAR));
}

bool SkipFile(Cursor& at) {
    const auto nameCount = at.Get<DWORD>();
    if (!nameCount || !at.Skip(std::uint64_t{*nameCount} * sizeof(WCHAR)))
        return false;
    const auto size = *nameCount == 0 ? std::optional<DWORD>(0) : at.Get<DWORD>();
    return size && at.Skip(*size);
}

}  // namespace

bool CTransferReader::Open(std::u16string_view path) {
    m_damaged = false;
    m_whole = false;
    if (!OpenFile(path, FileAccess::Read, OPEN_EXISTING))
        return false;
    m_bytesLeft = m_file.Size().value_or(0);
    return true;
}

bool CTransferReader::Survey(DWORD trailerCount) {
    const auto start = m_file.Seek(0, FILE_CURRENT);
    if (!start)
        return Failed(false, GetLastError());
    Cursor at(m_file, *start, *start + m_bytesLeft);
    const auto skipRecord = [&] {
        BYTE numbers[kNumbersSize]{};
        DWORD category = 0, nameCount = 0;
        FILETIME createTime{};
        WCHAR firstUnit = u'\0';
        if (!at.Read(numbers, sizeof numbers) || !at.Read(&nameCount, sizeof nameCount) ||
            (nameCount > 0 && !(at.Read(&firstUnit, sizeof firstUnit) &&
                                at.Skip((std::uint64_t{nameCount} - 1) * sizeof(WCHAR)))))
            return false;
        std::memcpy(&category, numbers, sizeof category);
        std::memcpy(&createTime, numbers + sizeof category, sizeof createTime);
        // As the text is read: its last unit is always taken for the terminator.
        const bool nameIsEmpty = nameCount <= 1 || firstUnit == u'\0';
        return CouldBeWritten(category, createTime, nameIsEmpty) && SkipText(at) && SkipText(at) && SkipText(at) &&
               SkipFile(at) && SkipFile(at);
    };

    // The count at the end is a check: the records are found by their lengths.
    DWORD whole = 0;
    std::uint64_t end = at.Position();
    for (;;) {
        m_whole = at.Left() == kTrailerSize && trailerCount == whole;
        if (m_whole || whole == std::numeric_limits<DWORD>::max() || !skipRecord())
            break;
        ++whole;
        end = at.Position();
    }
    if (!m_whole)
        LogFailure(whole);
    m_count = whole;
    m_bytesLeft = end - *start;
    return m_file.Seek(static_cast<std::int64_t>(*start), FILE_BEGIN) || Failed(false, GetLastError());
}

std::optional<TransferredRecord> CTransferReader::GetRecord() {
    m_damaged = false;
    TransferredRecord record;
    VestigaItemStruct& fields = record.numbers;
    const bool whole =
        m_file && m_count > 0 && Get(fields.category) && Get(fields.createTime) && Get(fields.modifyTime) &&
        Get(fields.rating) && Get(fields.latitude) && Get(fields.longitude) && Get(fields.cellLatitude) &&
        Get(fields.cellLongitude) && GetText(record.name) && GetText(record.phone) && GetText(record.address) &&
        GetText(record.note) &&
        (CouldBeWritten(static_cast<DWORD>(fields.category), fields.createTime, record.name.empty()) ||
         Failed(MarkDamaged(), static_cast<int>(fields.category))) &&
        GetFile(record.photo, {}) && GetFile(record.voice, record.photo.Path());
    if (!whole) {
        // Nobody knows where the next record would begin.
        m_count = 0;
        return std::nullopt;
    }
    --m_count;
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

bool CTransferReader::Read(void* buffer, std::size_t size) {
    // The file was cut, or the card failed, after the records were counted: either way their bytes are not there.
    return m_file.ReadAll(buffer, size) || Failed(MarkDamaged(), GetLastError());
}

bool CTransferReader::GetText(std::u16string& text) {
    DWORD count = 0;
    if (!Get(count) || !Take(std::uint64_t{count} * sizeof(WCHAR)))
        return false;
    if (count == 0)
        return true;
    std::u16string units(count, u'\0');
    if (!Read(units.data(), units.size() * sizeof(WCHAR)))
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

    // What cannot be read is the file's fault, what cannot be written the disk's.
    constexpr DWORD kChunkSize = 1024;
    BYTE chunk[kChunkSize];
    for (DWORD left = size; left > 0;) {
        const DWORD length = std::min(left, kChunkSize);
        if (!Read(chunk, length))
            return false;
        if (!unpacked.WriteAll(chunk, length))
            return Failed(false, GetLastError());
        left -= length;
    }
    return unpacked.Close() || Failed(false, GetLastError());
}
