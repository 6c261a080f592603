#pragma once

// The records in the process's volume, together with their files.
//
// Whenever the process dies or the disk fills up, a stored record is as it was or as it was to become, with whole
// files, and only its own. A new record's files are in place before it is committed, and an id that has files lying
// under it is never given to a new record. Any other change of files is noted in the transaction that changes the
// fields, with the new files copied to the waiting folder, and carried out after the commit, or else at the next open.
// A new record's files also pass through that folder, and a mark there names them until the commit, as another names
// the files of all records while they are deleted; the next open removes what a mark names and no record shows. So
// nothing that a write leaves lies beside the places once the store has been opened again.

#include <optional>

#include "engine/StVector.h"
#include "engine/VestigaItem.h"

namespace store {

// Records are read without their paths. Nothing means that the store could not be read, or has no such record.

std::optional<StVector<CVestigaItem>> List(VG_CATEGORY filter, int sortOrder);
std::optional<CVestigaItem> Find(UINT uid);
std::optional<UINT> FindByCreateTime(FILETIME time);
std::optional<int> Count();

struct Insertion {
    VGRet result;
    UINT uid = 0;  ///< of the new record, or of the one that has the same create time
};

struct InsertOptions {
    std::optional<int> limit;      ///< refuse when the store holds this many records
    std::optional<UINT> replaces;  ///< delete this record in the same step
};

/// No text of `fields` may be null. Short of a disk error in the last step, a failure leaves the store and its folders
/// as they were.
Insertion Insert(const VestigaItemStruct& fields, const InsertOptions& options);
/// The same holds for a failed update, which also keeps the files that the record had.
bool Update(UINT uid, const VestigaItemStruct& fields);
bool Delete(UINT uid);

/// Carries out the changes of files that writes which were cut short after their commit left noted, and clears what
/// those that never were committed left in the waiting folder and, by its marks, in the places. For the store's set-up,
/// before anything reads a record.
bool FinishInterruptedWrites();

/// Deletes every record, and then calls `deleteFiles` while no other process can add one.
bool DeleteAll(void (*deleteFiles)());

}  // namespace store
