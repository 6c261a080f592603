#include "engine/store/RecordStore.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "engine/store/Attachments.h"
#include "engine/store/Schema.h"
#include "engine/store/StEdbVolume.h"
#include "platform/base/Errors.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"

namespace store {
namespace {

using namespace schema;

/// In the order of the structure's fields, which lie without gaps, so that one copy fills them.
constexpr Column kFieldColumns[] = {Category,     CreateTime,    ModifyTime, Rating, Latitude, Longitude,
                                    CellLatitude, CellLongitude, Name,       Phone,  Address,  Note};
static_assert(offsetof(VestigaItemStruct, thumbnailPath) ==
              2 * sizeof(LONG) + 2 * sizeof(FILETIME) + 4 * sizeof(double) + 4 * sizeof(LPCWSTR));

CStEdbVolume& Volume() {
    return CStEdbVolume::Instance();
}

bool Read(CStEdbQuery& query) {
    CStEdbDatabase database(kRecordsDatabase);
    return Volume().Read(database, query) == EdbResult::Ok;
}

CStEdbQuery QueryOfFields() {
    CStEdbQuery query(kRecordsDatabase);
    for (const Column column : kFieldColumns)
        query.AddColumn(column);
    return query;
}

CStEdbQuery QueryOfCreateTimes() {
    CStEdbQuery query(kRecordsDatabase);
    query.AddColumn(CreateTime);
    query.SetSortOrder(VG_SORT_OLDEST_FIRST);
    return query;
}

CVestigaItem ToItem(const CStEdbRecord& record) {
    VestigaItemStruct fields{};
    record.CopyTo(std::as_writable_bytes(std::span(&fields, 1)));
    return {record.GetOid(), fields};
}

/// Half a position would be a wrong place, so one that is not all numbers is stored as none.
void SetPosition(CStEdbRecord& record, Column northColumn, double north, Column eastColumn, double east) {
    const bool isPosition = std::isfinite(north) && std::isfinite(east);
    record.SetDouble(northColumn, isPosition ? north : 0);
    record.SetDouble(eastColumn, isPosition ? east : 0);
}

CStEdbRecord ToRecord(UINT uid, const VestigaItemStruct& fields) {
    CStEdbRecord record(kRecordsDatabase, uid);
    record.SetInt(Category, fields.category);
    record.SetFileTime(CreateTime, fields.createTime);
    record.SetFileTime(ModifyTime, fields.modifyTime);
    record.SetInt(Rating, static_cast<LONG>(fields.rating));
    SetPosition(record, Latitude, fields.latitude, Longitude, fields.longitude);
    SetPosition(record, CellLatitude, fields.cellLatitude, CellLongitude, fields.cellLongitude);
    record.SetString(Name, fields.name);
    record.SetString(Phone, fields.phone);
    record.SetString(Address, fields.address);
    record.SetString(Note, fields.note);
    return record;
}

bool DeleteRecord(UINT uid) {
    CStEdbDatabase database(kRecordsDatabase);
    return Volume().DeleteRecord(database, CStEdbRecord(kRecordsDatabase, uid)) == EdbResult::Ok;
}

/// Files without a record belong to a store that was set aside, or to an insert that was killed. Their ids are passed
/// over, so that they are neither shown nor overwritten.
Insertion WriteUnderFreeId(const VestigaItemStruct& fields) {
    CStEdbDatabase database(kRecordsDatabase);
    CStEdbRecord record = ToRecord(0, fields);
    do {
        const EdbResult result = Volume().WriteRecord(database, record);
        if (result == EdbResult::AlreadyExists)
            return {VG_ALREADY_EXIST, FindByCreateTime(fields.createTime).value_or(0)};
        if (result != EdbResult::Ok)
            break;
        if (!HasAttachments(record.GetOid()))
            return {VG_OK, record.GetOid()};
    } while (DeleteRecord(record.GetOid()));
    return {VG_FAIL};
}

VGRet CheckRoom(int limit) {
    const auto count = Count();
    return !count ? VG_FAIL : *count >= limit ? VG_LIMIT_REACHED : VG_OK;
}

/// After a failed commit. A disk error, unlike a lock or a full disk, can be reported after the commit took effect.
bool MayBeStored(UINT uid) {
    return GetLastError() == ERROR_GEN_FAILURE && (Find(uid) || GetLastError() != ERROR_NO_MORE_ITEMS);
}

bool IsGoneAfterAll(UINT uid) {
    return GetLastError() == ERROR_GEN_FAILURE && !Find(uid) && GetLastError() == ERROR_NO_MORE_ITEMS;
}

bool HasFields(const CVestigaItem& stored, const VestigaItemStruct& fields) {
    const VestigaItemStruct held = stored.GetFields();
    const auto same = [](LPCWSTR a, LPCWSTR b) { return std::u16string_view(a) == std::u16string_view(b); };
    return held.modifyTime == fields.modifyTime && held.createTime == fields.createTime &&
           held.category == fields.category && held.rating == fields.rating && same(held.name, fields.name) &&
           same(held.phone, fields.phone) && same(held.address, fields.address) && same(held.note, fields.note);
}

// A change to the files of a stored record is noted in the transaction that changes its fields, so that the note holds
// exactly when they do. After each write that notes changes, and at each open, every note is carried out again, which
// changes no file unless it was left undone. Only an open forgets them, which a full disk may keep it from doing.

/// Within the transaction that it belongs to. Gives the change its number.
bool Note(FileChange& change) {
    CStEdbDatabase database(kPendingDatabase);
    const auto hasDatabase = Volume().HasDatabase(database);
    if (!hasDatabase || (!*hasDatabase && Volume().CreateDatabase(database) != EdbResult::Ok))
        return false;
    CStEdbRecord record(kPendingDatabase);
    record.SetInt(PendingRecord, static_cast<LONG>(change.uid));
    record.SetInt(PendingKind, change.kind);
    record.SetInt(PendingAction, change.action);
    if (Volume().WriteRecord(database, record) != EdbResult::Ok)
        return false;
    change.note = record.GetOid();
    return true;
}

bool NoteAll(std::vector<FileChange> changes) {
    return std::ranges::all_of(changes, Note);
}

/// The last one noted for each file. Nothing when they cannot be read.
std::optional<std::vector<FileChange>> LatestNotes() {
    CStEdbDatabase database(kPendingDatabase);
    const auto hasDatabase = Volume().HasDatabase(database);
    if (!hasDatabase)
        return std::nullopt;
    std::vector<FileChange> latest;
    if (!*hasDatabase)
        return latest;
    CStEdbQuery query(kPendingDatabase);
    for (const PendingColumn column : {PendingRecord, PendingKind, PendingAction})
        query.AddColumn(column);
    if (Volume().Read(database, query) != EdbResult::Ok)
        return std::nullopt;
    for (const CStEdbRecord& record : query.GetResults()) {
        const auto value = [&](PendingColumn column) { return std::get<LONG>(record.GetAt(column)->val); };
        const FileChange change{static_cast<UINT>(value(PendingRecord)), value(PendingKind),
                                static_cast<FileChange::Action>(value(PendingAction)), record.GetOid()};
        // They are read in the order in which they were noted.
        const auto earlier = std::ranges::find_if(
            latest, [&](const FileChange& other) { return other.uid == change.uid && other.kind == change.kind; });
        if (earlier != latest.end())
            *earlier = change;
        else
            latest.push_back(change);
    }
    return latest;
}

/// Within a transaction, so that no other process notes or carries out a change meanwhile. True when every change is
/// carried out.
bool CarryOutNotes() {
    const auto latest = LatestNotes();
    if (!latest)
        return Failed(false, GetLastError());
    bool done = true;
    for (const FileChange& change : *latest)
        done = CarryOut(change) && done;
    return done;
}

/// Within a transaction. A store that an earlier release wrote has no waiting folder: that release kept its copies
/// beside the places, and so only it has to look there. The folder is made once its notes are carried out and what it
/// left is cleared, so that this is done once, but again until it succeeds.
bool HasWaitingFolder() {
    return GetFileAttributesW(kWaitingFolder) ||
           (CarryOutNotes() && ClearLeftoversBesideThePlaces() && CreateDirectoryW(kWaitingFolder));
}

/// Whether a record is stored. Nothing when the store cannot tell.
std::optional<bool> IsStored(UINT uid) {
    if (Find(uid))
        return true;
    return GetLastError() == ERROR_NO_MORE_ITEMS ? std::optional(false) : std::nullopt;
}

/// The names of the files that the stored records may have, folded. Nothing when the store cannot be read.
std::optional<std::set<std::u16string>> NamesOfStoredFiles() {
    CStEdbQuery query = QueryOfCreateTimes();
    if (!Read(query))
        return std::nullopt;
    std::set<std::u16string> names;
    for (const CStEdbRecord& record : query.GetResults()) {
        for (const AttachmentKind& kind : kAttachmentKinds)
            names.insert(FoldCase(PathFileName(kind.PathOf(record.GetOid()))));
    }
    return names;
}

/// Within a transaction: what a mark names that no stored record shows goes. False when the store cannot tell.
bool SettleMark(UINT marked) {
    if (marked != kEveryRecord) {
        const auto stored = IsStored(marked);
        if (!stored || *stored)
            return stored.has_value();
        bool settled = true;
        for (const AttachmentKind& kind : kAttachmentKinds) {
            const std::u16string place = kind.PathOf(marked);
            settled = (!GetFileAttributesW(place) || DeleteFileW(place)) && settled;
        }
        return settled;
    }
    // Only deleting every record marks them all, and its files are the only ones that it leaves: those of records
    // that came since are stored.
    const auto names = NamesOfStoredFiles();
    if (!names)
        return false;
    bool settled = true;
    for (const AttachmentKind& kind : kAttachmentKinds) {
        const std::u16string folder(kind.folder);
        for (const FileInfo& file : FindFiles(folder + u"*.*")) {
            if (!file.isDirectory && !names->contains(FoldCase(file.name)))
                settled = DeleteFileW(folder + file.name) && settled;
        }
    }
    return settled;
}

/// After a commit. It writes nothing to the store, so that a disk that has filled up since cannot make it fail.
void FinishNotedChanges() {
    const CeTransaction lock = Volume().BeginTransaction();
    if (!lock || !CarryOutNotes())
        LogFailure(GetLastError());
}

}  // namespace

std::optional<StVector<CVestigaItem>> List(VG_CATEGORY filter, int sortOrder) {
    CStEdbQuery query = QueryOfFields();
    query.SetSortOrder(sortOrder);
    if (filter != VG_CATEGORY_ALL)
        query.AddSeekInt(Category, filter);
    if (!Read(query))
        return std::nullopt;
    StVector<CVestigaItem> items;
    for (const CStEdbRecord& record : query.GetResults())
        items.Append(ToItem(record));
    return items;
}

std::optional<CVestigaItem> Find(UINT uid) {
    CStEdbQuery query = QueryOfFields();
    query.SetRecordId(uid);
    return Read(query) ? std::optional(ToItem(query.GetResults().front())) : std::nullopt;
}

std::optional<UINT> FindByCreateTime(FILETIME time) {
    CStEdbQuery query = QueryOfCreateTimes();
    query.AddSeekFileTime(CreateTime, time);
    if (!Read(query) || query.GetResults().empty())
        return std::nullopt;
    return query.GetResults().front().GetOid();
}

std::optional<int> Count() {
    CStEdbQuery query = QueryOfCreateTimes();
    return Read(query) ? std::optional(static_cast<int>(query.GetResults().size())) : std::nullopt;
}

Insertion Insert(const VestigaItemStruct& fields, const InsertOptions& options) {
    CeTransaction transaction = Volume().BeginTransaction();
    if (!transaction || !HasWaitingFolder() || (options.replaces && !DeleteRecord(*options.replaces)))
        return {VG_FAIL};
    if (const VGRet room = options.limit ? CheckRoom(*options.limit) : VG_OK; room != VG_OK)
        return {room};
    const Insertion written = WriteUnderFreeId(fields);
    if (written.result != VG_OK)
        return written;

    // The new record's files go to their places before the commit, under an id that has none and its mark: until
    // then, no record shows them. The replaced record's files go after the commit.
    AttachmentChanges files(written.uid);
    if (!files.PrepareInsert(fields) || (options.replaces && !NoteAll(RemovalOfAttachments(*options.replaces))))
        return {VG_FAIL};
    if (!transaction.Commit()) {
        LogFailure(GetLastError());
        if (MayBeStored(written.uid))
            files.KeepCopiesAndMark();
        return {VG_FAIL};
    }
    files.KeepCopies();
    if (options.replaces)
        FinishNotedChanges();
    return written;
}

bool Update(UINT uid, const VestigaItemStruct& fields) {
    CStEdbDatabase database(kRecordsDatabase);
    CeTransaction transaction = Volume().BeginTransaction();
    AttachmentChanges files(uid);
    // All that needs space comes before the commit. After it, only renames and deletions are left.
    if (!transaction || !HasWaitingFolder() ||
        Volume().UpdateRecord(database, ToRecord(uid, fields)) != EdbResult::Ok || !files.PrepareUpdate(fields, Note))
        return false;
    if (!transaction.Commit()) {
        LogFailure(GetLastError());
        if (GetLastError() != ERROR_GEN_FAILURE)
            return false;
        // A disk error can be reported after the commit took effect, and then its notes need the copies. Where the
        // store cannot tell, they are left to whoever carries out the notes, or clears what no note needs.
        const auto stored = Find(uid);
        if (!stored)
            files.KeepCopies();
        if (!stored || !HasFields(*stored, fields))
            return false;
    }
    files.KeepCopies();
    FinishNotedChanges();
    return true;
}

bool Delete(UINT uid) {
    CeTransaction transaction = Volume().BeginTransaction();
    if (!transaction || !DeleteRecord(uid) || !NoteAll(RemovalOfAttachments(uid)))
        return false;
    if (!transaction.Commit() && !IsGoneAfterAll(uid))
        return false;
    FinishNotedChanges();
    return true;
}

bool FinishInterruptedWrites() {
    CeTransaction transaction = Volume().BeginTransaction();
    if (!transaction || !HasWaitingFolder() || !CarryOutNotes())
        return false;
    // Now no copy is needed by a note: the rest are leftovers.
    ClearWaitingFolder(SettleMark);
    CStEdbDatabase database(kPendingDatabase);
    return Volume().HasDatabase(database) != true ||
           (Volume().DeleteAll(database) == EdbResult::Ok && transaction.Commit());
}

bool DeleteAll(void (*deleteFiles)()) {
    CStEdbDatabase database(kRecordsDatabase);
    for (;;) {
        // The files go after the records, so that a place that stays keeps its own; the mark sees to those of the
        // places that went. A full disk may refuse it, and must not keep the user from making room.
        CeTransaction transaction = Volume().BeginTransaction();
        if (!transaction || (!Mark(kEveryRecord) && GetLastError() != ERROR_DISK_FULL) ||
            Volume().DeleteAll(database) != EdbResult::Ok || !transaction.Commit())
            return false;
        // Another process may have slipped a record in since; that one must not be left without its files.
        const CeTransaction lock = Volume().BeginTransaction();
        const auto count = lock ? Count() : std::nullopt;
        if (!count)
            return false;
        if (*count == 0) {
            deleteFiles();
            // Nor does any note need a copy now, nor the mark a look.
            ClearWaitingFolder([](UINT) { return true; });
            return true;
        }
    }
}

}  // namespace store
