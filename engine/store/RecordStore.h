#pragma once

// The records in the process's volume, together with their files.
//
// Whenever the process dies or the disk fills up, a stored record has whole files, and only its own: files are in place
// before their record is committed, are deleted only after it has gone or no longer shows them, and an id that has
// files lying under it is never given to a new record.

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
/// The same holds for a failed update, which also keeps the files that the record had. An update that is killed may
/// have changed some of the files, but not the fields.
bool Update(UINT uid, const VestigaItemStruct& fields);
bool Delete(UINT uid);

/// Deletes every record, and then calls `deleteFiles` while no other process can add one.
bool DeleteAll(void (*deleteFiles)());

}  // namespace store
