#include "engine/store/StoreSetUp.h"

#include "engine/Log.h"
#include "engine/store/RecordStore.h"
#include "engine/store/Schema.h"
#include "engine/store/StEdbVolume.h"
#include "platform/base/Files.h"
#include "platform/database/VolumeFiles.h"

namespace store {
namespace {

struct Finding {
    enum State {
        Blank,        ///< missing, or left empty by a first start that did not finish
        Versioned,    ///< holds `version`
        Corrupt,      ///< was read, and is no store
        Unreachable,  ///< locked, forbidden or on a failing disk: nothing is known about it
    };

    bool IsCurrent() const { return state == Versioned && version == schema::kVersion; }

    State state;
    int version = 0;
};

Finding FindingOfLastError() {
    return {GetLastError() == ERROR_FILE_CORRUPT ? Finding::Corrupt : Finding::Unreachable};
}

Finding Examine(CStEdbVolume& volume, std::u16string_view path) {
    const auto hasDatabases = volume.Mount(path) ? volume.HasDatabases() : std::nullopt;
    if (!hasDatabases)
        return FindingOfLastError();
    if (!*hasDatabases)
        return {Finding::Blank};

    CStEdbDatabase database(schema::kVersionDatabase);
    CStEdbQuery query(schema::kVersionDatabase);
    query.AddColumn(schema::kVersionColumn);
    if (volume.Read(database, query) != EdbResult::Ok)
        return FindingOfLastError();
    if (query.GetResults().size() != 1)
        return Failed(Finding{Finding::Corrupt}, query.GetResults().size());
    return {Finding::Versioned, std::get<LONG>(query.GetResults().front().GetAt(0)->val)};
}

/// In one step, so that a volume is either blank or a whole store.
bool CreateDatabases(CStEdbVolume& volume) {
    CStEdbDatabase records(schema::kRecordsDatabase);
    CStEdbDatabase versions(schema::kVersionDatabase);
    CStEdbRecord version(schema::kVersionDatabase);
    version.SetInt(schema::kVersionColumn, schema::kVersion);

    CeTransaction transaction = volume.BeginTransaction();
    return transaction && volume.CreateDatabase(records) == EdbResult::Ok &&
           volume.CreateDatabase(versions) == EdbResult::Ok && volume.WriteRecord(versions, version) == EdbResult::Ok &&
           transaction.Commit();
}

bool MountCurrentStore(CStEdbVolume& volume, std::u16string_view path) {
    const Finding found = Examine(volume, path);
    if (found.IsCurrent())
        return true;
    if (found.state == Finding::Unreachable)
        return false;
    if (found.state != Finding::Blank) {
        LogFailure(found.version);
        volume.Unmount();
        if (!MoveVolume(path, Format(u"%s.bak", path)))
            return false;
    }
    return volume.EnsureMounted(path) == EdbResult::Ok && CreateDatabases(volume);
}

}  // namespace

std::optional<int> Open(std::u16string_view path) {
    // Without the lock, a second process could set aside the good store that the first has just made.
    const VolumeSetUpLock lock(path);
    CStEdbVolume& volume = CStEdbVolume::Instance();
    if (lock && MountCurrentStore(volume, path)) {
        // What is left undone waits for the next write or start: a failing disk must not keep the places out of sight.
        if (!FinishInterruptedWrites())
            LogFailure(GetLastError());
        return schema::kVersion;
    }
    LogFailure(GetLastError());
    volume.Unmount();
    return std::nullopt;
}

std::optional<int> ProbeVersion(std::u16string_view path) {
    if (!GetFileAttributesW(path))
        return std::nullopt;
    CStEdbVolume volume;
    const Finding found = Examine(volume, path);
    return found.state == Finding::Versioned ? std::optional(found.version) : std::nullopt;
}

}  // namespace store
