#pragma once

// The embedded database. A volume is one SQLite file with a table for each database, and any number of processes may
// mount it. A change is on the disk when its call, or the commit of its transaction, has returned.
//
// A failed call sets the last error:
//   ERROR_FILE_CORRUPT       the file is damaged, or does not hold the database as it is described
//   ERROR_SHARING_VIOLATION  another process kept it locked for longer than anyone would wait
//   ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_GEN_FAILURE
//   ERROR_ALREADY_EXISTS     another record has the same unique key
//   ERROR_NO_MORE_ITEMS      there is no such record
// Only the first says anything about what the file holds.

#include <memory>
#include <optional>

#include "platform/database/CeDatabase.h"

/// Makes the changes to a volume one step, and keeps other writers out meanwhile. Without a commit none of them stays.
class CeTransaction {
public:
    CeTransaction() = default;
    explicit CeTransaction(std::shared_ptr<sqlite::Connection> connection);
    CeTransaction(const CeTransaction&) = delete;
    ~CeTransaction();

    explicit operator bool() const { return m_connection != nullptr; }
    bool Commit();

private:
    std::shared_ptr<sqlite::Connection> m_connection;
};

/// A mounted volume. It is unmounted when this, and all that was opened on it, has gone.
class CeVolume {
public:
    /// Makes the file when it is missing.
    static std::optional<CeVolume> Mount(std::u16string_view path);

    /// Nothing on failure.
    std::optional<bool> HasDatabases() const;
    std::optional<bool> HasDatabase(const CEDBASEINFOEX& info) const;

    /// 0 on failure.
    CEOID CreateDatabase(const CEDBASEINFOEX& info);
    std::optional<CeDatabase> OpenDatabase(const CEDBASEINFOEX& info, const SORTORDERSPECEX& order) const;

    CeTransaction BeginTransaction() { return CeTransaction(m_connection); }

private:
    std::shared_ptr<sqlite::Connection> m_connection = std::make_shared<sqlite::Connection>();
};
