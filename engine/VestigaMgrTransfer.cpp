// The manager's side of export and import.

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/VestigaMgr.h"
#include "engine/store/RecordStore.h"
#include "engine/transfer/ExportWriter.h"
#include "engine/transfer/HeldRecord.h"
#include "engine/transfer/ImportReader.h"
#include "engine/transfer/UnpackedCopies.h"
#include "platform/base/Errors.h"

// The reader tells a backup's count at the end from damage by what a journal can hold.
static_assert(CTransferFile::kMostRecords == CVestigaMgr::kMaxRecords);

namespace {

/// Where an import needs its space.
constexpr std::u16string_view kFreeSpaceFolder = u"\\";

// Runs exports and imports as a sequence of calls guarded by the mode. A begin call sets the mode
// only once all its preparations have succeeded, the record calls work only in that mode, and the
// end or cancel call returns to idle. An import keeps its own count of stored records, and holds
// one that collides until it is committed, replaced by the next collision, or dropped at the end.
constexpr std::uint64_t SpaceFor(std::uint64_t records) {
    constexpr std::uint64_t kPerRecord = 120 * 1024;
    constexpr std::uint64_t kReserve = 10 * 1024 * 1024;
    // 500 records need 60,000 KiB and the reserve of 10,240 KiB, so 70,240 KiB.
    return records * kPerRecord + kReserve;
}

// Reads the thread's last error, so callers clear it before the step in question. Otherwise an
// older full disk would be blamed.
CVestigaMgr::ImportFault FaultOfDisk() {
    return GetLastError() == ERROR_DISK_FULL ? CVestigaMgr::ImportFault::FullDisk : CVestigaMgr::ImportFault::Other;
}

}  // namespace

bool CVestigaMgr::checkFreeSpace(std::u16string_view folder, std::uint64_t bytes) {
    const auto available = GetDiskFreeSpaceExW(folder);
    // Space that cannot be determined counts as lacking.
    return available && *available >= bytes;
}

int CVestigaMgr::BeginExport(std::u16string_view folder, std::u16string_view file) {
    Log(u"BeginExport - %s", file);
    if (folder.empty() || file.empty() || isBusy())
        return Failed(kTransferFailed);
    // Saved first, because prepareExport switches the list to all categories.
    m_savedCategory = m_category;
    const int count = prepareExport(folder, file);
    // The mode changes only now, as SetCategory refuses while the manager is busy.
    if (count > 0)
        m_mode = Mode::Exporting;
    else
        restoreCategory();
    return count;
}

int CVestigaMgr::prepareExport(std::u16string_view folder, std::u16string_view file) {
    // AppendExportRecord's indexes refer to the list loaded here.
    if (SetCategory(VG_CATEGORY_ALL) != VG_OK)
        return Failed(kTransferFailed);
    if (GetCount() == 0)
        return 0;
    if (!checkFreeSpace(folder, SpaceFor(GetCount())))
        return Failed(kTransferLacksSpace);
    return m_writer->Open(file) ? GetCount() : Failed(kTransferFailed);
}

VGRet CVestigaMgr::AppendExportRecord(int index) {
    // GetItem would answer null during an export, so the list is read directly.
    CVestigaItem* item = m_mode == Mode::Exporting ? m_items.GetAt(index) : nullptr;
    addAttachedFiles(item);
    return item && m_writer->PutRecord(item->GetFields()) ? VG_OK : Failed(VG_FAIL, index);
}

VGRet CVestigaMgr::EndExport() {
    if (m_mode != Mode::Exporting)
        return Failed(VG_FAIL);
    const bool complete = m_writer->Close();
    // restoreCategory stands first so that it runs even when closing failed.
    return restoreCategory() == VG_OK && complete ? VG_OK : Failed(VG_FAIL);
}

VGRet CVestigaMgr::CancelExport() {
    if (m_mode != Mode::Exporting)
        return Failed(VG_FAIL);
    const bool deleted = m_writer->Cancel();
    return restoreCategory() == VG_OK && deleted ? VG_OK : Failed(VG_FAIL);
}

VGRet CVestigaMgr::restoreCategory() {
    // Must come before SetCategory, which would otherwise answer VG_BUSY and leave the list
    // unfiltered.
    m_mode = Mode::Idle;
    return SetCategory(m_savedCategory);
}

CVestigaMgr::ImportFault CVestigaMgr::readFault() const {
    return m_reader->IsDamaged() ? ImportFault::DamagedFile : FaultOfDisk();
}

CVestigaMgr::ImportFault CVestigaMgr::faultOfFile() const {
    return m_reader->IsWhole() ? ImportFault::None : ImportFault::DamagedFile;
}

int CVestigaMgr::BeginImport(std::u16string_view file, int& allowed) {
    allowed = 0;
    m_importedTimes.clear();
    // Whatever the running import has met is not why this one could not begin.
    m_importFault = ImportFault::Other;
    if (isBusy())
        return Failed(kTransferFailed);
    SetLastError(ERROR_SUCCESS);
    if (!m_reader->Open(file)) {
        m_importFault = readFault();
        return Failed(kTransferFailed);
    }

    // Only the records that the file holds whole count, whatever its trailer says.
    const DWORD count = m_reader->GetCount();
    // An undamaged file without records is no failure; it goes on and answers 0 below.
    if (count == 0 && !m_reader->IsWhole()) {
        m_reader->Close();
        m_importFault = ImportFault::DamagedFile;
        return Failed(kTransferFailed);
    }
    // The count is returned as an int, so one beyond INT_MAX is refused, and reported as lack of
    // space.
    const bool hasSpace = count <= INT_MAX && checkFreeSpace(kFreeSpaceFolder, SpaceFor(count));
    m_runningCount = getTotalRecordCount();
    if (!hasSpace || m_runningCount < 0) {
        m_reader->Cancel();
        m_importFault = hasSpace ? ImportFault::Other : ImportFault::FullDisk;
        return Failed(hasSpace ? kTransferFailed : kTransferLacksSpace);
    }
    if (count == 0) {
        m_reader->Close();
        m_importFault = faultOfFile();
        return 0;
    }
    // Until the import ends, an open in any process leaves what it unpacks or holds alone.
    m_importClaim = std::make_unique<FolderLock>(ClaimForImport());
    if (!*m_importClaim) {
        LogFailure(GetLastError());
        m_importClaim.reset();
        m_reader->Close();
        m_importFault = ImportFault::Other;
        return kTransferFailed;
    }
    // With 480 records stored and 50 in the file, 20 are allowed, though the answer is still 50. A
    // store above the limit gives 0, not a negative number.
    allowed = std::clamp(kMaxRecords - m_runningCount, 0, static_cast<int>(count));
    m_mode = Mode::Importing;
    m_importFault = faultOfFile();
    return static_cast<int>(count);
}

VGRet CVestigaMgr::FetchImportRecord(int index, DWORD& uid) {
    uid = 0;
    if (m_mode != Mode::Importing)
        return Failed(VG_FAIL);
    // Tested before the read, so a refused call does not move the reader on.
    if (m_runningCount >= kMaxRecords) {
        m_importFault = ImportFault::Other;
        return Failed(VG_LIMIT_REACHED);
    }
    SetLastError(ERROR_SUCCESS);
    // The reader hands out records in its own order. The index serves only for the log and for
    // matching a held record with its commit.
    auto record = m_reader->GetRecord();
    if (!record) {
        m_importFault = readFault();
        return Failed(VG_FAIL, index);
    }

    CVestigaItem item(0, record->GetFields());
    const VGRet result = insertItem(&item, /*refresh=*/false, /*keepTimes=*/true);
    if (result == VG_ALREADY_EXIST) {
        uid = item.GetUID();
        // Drops the former held record before the next is made; the assignment alone would have
        // both exist for a moment.
        m_pending.reset();
        m_pending = HeldRecord::Hold(std::move(*record), index, uid);
        if (m_pending) {
            m_importFault = faultOfFile();
            return result;
        }
    }
    // A collision that could not be held also ends here, as a plain failure.
    if (result != VG_OK) {
        m_importFault = FaultOfDisk();
        return Failed(VG_FAIL, index);
    }
    // Only a new record counts towards the limit. A commit replaces one, so it leaves the number
    // alone.
    ++m_runningCount;
    m_importedTimes.insert(record->numbers.createTime.Count());
    m_importFault = faultOfFile();
    return VG_OK;
}

VGRet CVestigaMgr::CommitImportRecord(int index) {
    // EndImport drops the held record, so this also refuses a commit after the import.
    if (!m_pending || m_pending->GetIndex() != index) {
        m_importFault = ImportFault::Other;
        return Failed(VG_FAIL, index);
    }
    SetLastError(ERROR_SUCCESS);
    CVestigaItem item(0, m_pending->GetFields());
    const VGRet result = storeItem(&item, {.replaces = m_pending->GetStoredUID()}, /*keepTimes=*/true);
    // The held record stays after a failure, so the same commit can be tried again.
    if (result != VG_OK) {
        m_importFault = FaultOfDisk();
        return result;
    }
    m_importedTimes.insert(m_pending->GetFields().createTime.Count());
    m_pending.reset();
    m_importFault = faultOfFile();
    return result;
}

VGRet CVestigaMgr::EndImport() {
    if (m_mode != Mode::Importing)
        return Failed(VG_FAIL);
    m_mode = Mode::Idle;
    // A held record that was not committed is dropped, and the stored one remains.
    m_pending.reset();
    m_importClaim.reset();
    return m_reader->Close() ? VG_OK : Failed(VG_FAIL);
}

VGRet CVestigaMgr::CancelImport() {
    // Nothing is rolled back: records already imported stay in the store.
    return EndImport();
}
