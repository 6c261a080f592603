#pragma once

#include <mutex>

#include "engine/store/StEdbDatabase.h"
#include "engine/store/StEdbQuery.h"

/// After any but Ok, the last error tells more.
enum class EdbResult { Ok = 0, Failed = 1, NotOpened = 2, AlreadyExists = 3, NotMounted = 4 };

/// A volume, and the operations on its databases. Each opens the database that it is given and closes it again.
class CStEdbVolume {
public:
    /// The one that holds the process's record store.
    static CStEdbVolume& Instance();

    EdbResult EnsureMounted(std::u16string_view path);
    bool Mount(std::u16string_view path);
    void Unmount();

    /// Nothing when that cannot be found out.
    std::optional<bool> HasDatabases() const;
    std::optional<bool> HasDatabase(const CStEdbDatabase& database) const;
    CeTransaction BeginTransaction();

    EdbResult CreateDatabase(CStEdbDatabase& database);
    /// Gives the record its id.
    EdbResult WriteRecord(CStEdbDatabase& database, CStEdbRecord& record);
    /// Changes only the columns for which the record has a value.
    EdbResult UpdateRecord(CStEdbDatabase& database, const CStEdbRecord& record);
    EdbResult DeleteRecord(CStEdbDatabase& database, const CStEdbRecord& record);
    EdbResult DeleteAll(CStEdbDatabase& database);
    /// Finding nothing is a failure only for a query by id.
    EdbResult Read(CStEdbDatabase& database, CStEdbQuery& query);

private:
    EdbResult WithOpen(CStEdbDatabase& database, const SORTORDERSPECEX& order, const auto& operation);

    std::optional<CeVolume> m_volume;
    std::recursive_mutex m_mountMutex;
};
