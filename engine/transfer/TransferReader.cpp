#include "engine/transfer/TransferReader.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Folders.h"
#include "engine/Log.h"
#include "engine/transfer/UnpackedCopies.h"

bool CTransferReader::Open(std::u16string_view path) {
    m_damaged = false;
    m_whole = false;
    if (!OpenFile(path, FileAccess::Read, OPEN_EXISTING))
        return false;
    m_size = m_file.Size().value_or(0);
    return true;
}

bool CTransferReader::Survey(std::uint64_t start, DWORD lastCount) {
    // The count at the end is a check: the records are found by reading them, up to the count or to the damage.
    FileCursor at(m_file, start, m_size);
    DWORD whole = 0;
    // Only a place within the count of a backup that a journal wrote can be one that a wrong length misread.
    std::vector<std::uint64_t> begins;
    while (at.Left() != kTrailerSize && whole < std::numeric_limits<DWORD>::max()) {
        const std::uint64_t begin = at.Position();
        if (!RecordLayout::Read(at)) {
            if (at.Unreadable())
                return Failed(false, GetLastError());
            at.MoveTo(begin);
            break;
        }
        if (whole++ < kMostRecords)
            begins.push_back(begin);
    }
    m_whole = at.Left() == kTrailerSize && lastCount == whole;
    // A wrong length leads the reading astray, and what it then reads as a place is none either.
    while (!m_whole && whole > 0 && whole <= kMostRecords &&
           MayHaveBeenMisread(begins[whole - 1], at.Position(), whole, lastCount)) {
        at.MoveTo(begins[--whole]);
    }
    if (!m_whole)
        LogFailure(whole);
    m_count = whole;
    m_next = start;
    m_end = at.Position();
    return true;
}

bool CTransferReader::MayHaveBeenMisread(std::uint64_t begin, std::uint64_t end, DWORD places, DWORD lastCount) {
    // Under one change, a count that no journal wrote after these places was itself damaged, or the file was cut.
    if (lastCount < places || lastCount > kMostRecords)
        return false;
    // Too short, it would have left the rest of its last file before the count.
    const DWORD after = lastCount - places;
    if (after == 0)
        return end + kTrailerSize != m_size;
    // Too short or too long, the places after it would run on whole from somewhere else to the count.
    // Its numbers, a name of one unit, three empty texts and two missing files.
    constexpr std::uint64_t kSmallestRecord = 84;
    FileCursor at(m_file, begin, m_size);
    for (std::uint64_t start = begin + 1; start + after * kSmallestRecord + kTrailerSize <= m_size; ++start) {
        if (start == end)
            continue;
        at.MoveTo(start);
        if (!RecordLayout::MayBeginAt(at))
            continue;
        DWORD read = 0;
        while (read < after && RecordLayout::Read(at))
            ++read;
        if (read == after && at.Left() == kTrailerSize)
            return true;
    }
    return false;
}

std::optional<TransferredRecord> CTransferReader::GetRecord() {
    m_damaged = false;
    if (!m_file || m_count == 0)
        return std::nullopt;
    FileCursor at(m_file, m_next, m_end);
    std::optional<RecordLayout> layout = RecordLayout::Read(at);
    TransferredRecord record;
    // The file was cut, or the card failed, after the records were found: either way their bytes are not there.
    const bool whole = (layout || Failed(MarkDamaged(), m_next)) && Unpack(layout->photo, record.photo, {}) &&
                       Unpack(layout->voice, record.voice, record.photo.Path());
    if (!whole) {
        // Nobody knows where the next record would begin.
        m_count = 0;
        return std::nullopt;
    }
    record.numbers = layout->numbers;
    record.name = std::move(layout->name);
    record.phone = std::move(layout->phone);
    record.address = std::move(layout->address);
    record.note = std::move(layout->note);
    m_next = at.Position();
    --m_count;
    return record;
}

bool CTransferReader::MarkDamaged() {
    m_damaged = true;
    return false;
}

bool CTransferReader::Unpack(const std::optional<EmbeddedFile>& embedded, TemporaryFile& file,
                             std::u16string_view pathInUse) {
    if (!embedded)
        return true;
    std::u16string path = std::u16string(kTemporaryFolder).append(PathFileName(embedded->name));
    if (EqualNoCase(path, pathInUse))
        path += u'~';
    CreateDirectoryW(kTemporaryFolder);
    // The mark comes first, so that no copy ever lies there unnamed.
    const std::u16string mark = MarkUnpacked(PathFileName(path));
    if (mark.empty())
        return false;
    File unpacked = CreateFileW(path, FileAccess::Write, CREATE_ALWAYS);
    if (!unpacked) {
        const DWORD error = GetLastError();
        DeleteFileW(mark);
        return Failed(false, error);
    }
    file = TemporaryFile(path, mark);

    // What cannot be read is the file's fault, what cannot be written the disk's.
    if (!m_file.Seek(static_cast<std::int64_t>(embedded->offset), FILE_BEGIN))
        return Failed(MarkDamaged(), GetLastError());
    constexpr DWORD kChunkSize = 1024;
    BYTE chunk[kChunkSize];
    for (DWORD left = embedded->size; left > 0;) {
        const DWORD length = std::min(left, kChunkSize);
        if (!m_file.ReadAll(chunk, length))
            return Failed(MarkDamaged(), GetLastError());
        if (!unpacked.WriteAll(chunk, length))
            return Failed(false, GetLastError());
        left -= length;
    }
    return unpacked.Close() || Failed(false, GetLastError());
}
