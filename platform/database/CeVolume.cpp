/*
 * Opens the SQLite file and hands its one connection to the databases and transactions made from
 * the volume. Because they share it, a transaction covers the changes made through any database
 * opened on the same volume. A CeTransaction holds the connection only while there is something to
 * commit or roll back.
 */
#include "platform/database/CeVolume.h"

#include <sqlite3.h>

#include "platform/base/Errors.h"
#include "platform/base/Host.h"
#include "platform/base/Text.h"
#include "platform/database/Sql.h"

CeTransaction::CeTransaction(std::shared_ptr<sqlite::Connection> connection) {
    // IMMEDIATE takes the write lock now, so a rival writer makes this step fail and not a later
    // change. The pointer then stays null, and the object tests false.
    if (sql::Execute(*connection, "BEGIN IMMEDIATE"))
        m_connection = std::move(connection);
}

CeTransaction::~CeTransaction() {
    if (m_connection)
        m_connection->Execute("ROLLBACK");
}

bool CeTransaction::Commit() {
    if (!m_connection)
        return false;
    // Moving the pointer out leaves the member null, so the destructor won't roll back again and a
    // second Commit answers false.
    const auto connection = std::move(m_connection);
    if (sql::Execute(*connection, "COMMIT"))
        return true;
    // A COMMIT that finds the file locked leaves the transaction open. Without this rollback the
    // shared connection would stay inside it, and the next BEGIN would fail.
    connection->Execute("ROLLBACK");
    return false;
}

std::optional<CeVolume> CeVolume::Mount(std::u16string_view path) {
    const auto file = host::PathForWriting(path);
    if (!file) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return std::nullopt;
    }
    // The member's initializer has already made the connection object, so it can be used here
    // before the file is open.
    CeVolume volume;
    sqlite::Connection& connection = *volume.m_connection;
    if (const int result = connection.Open(*file); result != SQLITE_OK) {
        sql::SetLastErrorFrom(result);
        return std::nullopt;
    }
    // The rollback journal is kept in place of a write-ahead log: the file alone is the whole store, and it can be read
    // on a disk without a free byte. With it, only EXTRA makes a commit outlast a power cut.
    // UTF-16 keeps every text exactly, well-formed or not.
    if (!sql::Execute(connection, "PRAGMA synchronous = EXTRA; PRAGMA encoding = 'UTF-16le'") ||
        !sql::AddCollation(connection))
        return std::nullopt;
    return volume;
}

std::optional<bool> CeVolume::HasDatabases() const {
    // A new file has no rows in its schema table. Callers must tell an empty answer, which is a
    // failure, from one that holds false.
    auto statement = sql::Prepare(*m_connection, "SELECT count(*) FROM sqlite_schema");
    if (!statement || !sql::NextRow(*statement))
        return std::nullopt;
    return statement->Integer(0) > 0;
}

std::optional<bool> CeVolume::HasDatabase(const CEDBASEINFOEX& info) const {
    auto statement =
        sql::Prepare(*m_connection, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?");
    if (!statement)
        return std::nullopt;
    statement->Bind(1, ToUtf16(info.name));
    if (!sql::NextRow(*statement))
        return std::nullopt;
    return statement->Integer(0) > 0;
}

CEOID CeVolume::CreateDatabase(const CEDBASEINFOEX& info) {
    if (!sql::Execute(*m_connection, sql::Definition(info)))
        return 0;
    // The row number of the table's entry in the schema serves as the database's id.
    auto statement = sql::Prepare(*m_connection, "SELECT rowid FROM sqlite_schema WHERE name = ?");
    if (!statement)
        return 0;
    statement->Bind(1, ToUtf16(info.name));
    return sql::NextRow(*statement) ? static_cast<CEOID>(statement->Integer(0)) : 0;
}

std::optional<CeDatabase> CeVolume::OpenDatabase(const CEDBASEINFOEX& info, const SORTORDERSPECEX& order) const {
    // Preparing compiles the query without reading a record, so a missing table or id column fails
    // here and not at the first seek. The properties aren't checked.
    if (!sql::Prepare(*m_connection, "SELECT id FROM " + sql::Quote(info.name)))
        return std::nullopt;
    return CeDatabase(m_connection, info, order);
}
