#include "engine/transfer/TransferReader.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <queue>
#include <span>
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
    std::uint64_t last = start;
    while (at.Left() != kTrailerSize && whole < std::numeric_limits<DWORD>::max()) {
        const std::uint64_t begin = at.Position();
        if (!RecordLayout::Skim(at)) {
            if (at.Unreadable())
                return Failed(false, GetLastError());
            at.MoveTo(begin);
            break;
        }
        last = begin;
        ++whole;
    }
    m_whole = at.Left() == kTrailerSize && lastCount == whole;
    // A wrong length leads the reading astray, and what it then reads as a place is none either. That can only have
    // happened once, so at most one place is left out.
    if (!m_whole && whole > 0 && MayHaveBeenMisread(last, whole, lastCount)) {
        --whole;
        at.MoveTo(last);
    }
    if (!m_whole)
        LogFailure(whole);
    m_count = whole;
    m_next = start;
    m_end = at.Position();
    return true;
}

bool CTransferReader::MayHaveBeenMisread(std::uint64_t begin, DWORD places, DWORD lastCount) {
    // Under one change, a count that no journal wrote after these places was itself damaged, or the file was cut.
    if (lastCount < places || lastCount > kMostRecords)
        return false;
    // Too short, it would have left the rest of its last file before the count.
    const DWORD after = lastCount - places;
    if (after == 0)
        return true;
    // Too short or too long, the places after it would run on whole from somewhere else to the count. One sweep over
    // the offsets after its beginning reads a place at each offset at most once: where a walk of places arrives ahead
    // of the sweep is kept with the numbers of places that walks took to get there, and at each offset the walks that
    // arrive there, and the one that begins there, take one place more. Walks that meet go on as one.
    // A walk of more places than a journal writes drops out; one of more than `after` arrives nowhere that counts.
    using Walks = std::bitset<kMostRecords + 1>;
    constexpr std::size_t kMostWalksAhead = 1 << 16;
    struct Arrival {
        std::uint64_t at;
        Walks walks;
    };
    // The next to arrive on top. In the common case they are few, but where places claim long files they may be many,
    // arriving in any order.
    const auto later = [](const Arrival& one, const Arrival& other) { return one.at > other.at; };
    std::priority_queue<Arrival, std::vector<Arrival>, decltype(later)> arrivals(later);
    // The walks that arrive at the offset, after those that arrive before it and so at no place.
    const auto arriving = [&](std::uint64_t offset) {
        while (!arrivals.empty() && arrivals.top().at < offset)
            arrivals.pop();
        Walks walks;
        for (; !arrivals.empty() && arrivals.top().at == offset; arrivals.pop())
            walks |= arrivals.top().walks;
        return walks;
    };
    const std::uint64_t count = m_size - kTrailerSize;
    // Most places read where the look found them, within the same block, which is large so that the sweep costs
    // about as few reads as a copy of the file.
    constexpr std::size_t kSweepBlock = 64 * 1024;
    FileCursor at(m_file, begin + 1, count, kSweepBlock);
    // Enough for the quick look at each offset, within the block where it can.
    constexpr std::size_t kNumbersAndNameCount = 60;
    RecordLayout::Beginnings beginnings;
    for (std::uint64_t offset = begin + 1; offset < count; ++offset) {
        at.MoveTo(offset);
        const std::span<const BYTE> ahead = at.Ahead(kNumbersAndNameCount);
        if (ahead.size() < sizeof(DWORD))
            break;
        const std::size_t found = beginnings.Find(offset, ahead);
        if (found + sizeof(DWORD) > ahead.size()) {
            offset += found - 1;
            continue;
        }
        offset += found;
        Walks walks = arriving(offset);
        walks.set(0);
        at.MoveTo(offset);
        if (RecordLayout::Skim(at)) {
            walks <<= 1;
            arrivals.push({at.Position(), walks});
        }
        // In a backup that a journal wrote, few places have files that run on past the sweep: the places themselves,
        // and the few that read by chance within a photo. Where very many do, as in a file of places nested within
        // each other's photos, their walks are followed no further, so that memory follows no file's size, and the
        // place is left out as one that may have been misread.
        if (arrivals.size() > kMostWalksAhead)
            return true;
    }
    return arriving(count).test(after);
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
