/*
 * Turns seeks, reads and writes on one table into SQLite statements. A seek prepares a SELECT,
 * keeps it as the cursor and steps to its first row; SeekNext and ReadRecord then work on that
 * same statement. Every write drops the cursor, so a caller must seek again before it reads on.
 * Values are bound to question marks, while names go into the text quoted.
 */
#include "platform/database/CeDatabase.h"

#include <sqlite3.h>

#include "platform/base/Errors.h"
#include "platform/database/Sql.h"

namespace {

std::string Comparison(SeekKind kind) {
    switch (kind) {
    case SeekKind::Greater:
        return " > ";
    case SeekKind::Smaller:
        return " < ";
    case SeekKind::SmallerOrEqual:
        return " <= ";
    case SeekKind::GreaterOrEqual:
        return " >= ";
    case SeekKind::Equal:
        break;
    }
    return " = ";
}

std::string HasId(CEOID oid) {
    return "id = " + std::to_string(oid);
}

std::string Placeholders(std::span<const CEPROPVAL> values) {
    return "(" + sql::List(values, [](const CEPROPVAL&) { return "?"; }) + ")";
}

}  // namespace

CeDatabase::CeDatabase(std::shared_ptr<sqlite::Connection> connection, const CEDBASEINFOEX& info,
                       const SORTORDERSPECEX& order)
    : m_connection(std::move(connection)), m_info(info), m_order(order) {}

CEOID CeDatabase::SeekBeginning(UINT offset) {
    // SQLite takes an OFFSET only after a LIMIT, and -1 sets no limit, so SeekNext can run to the
    // end. Offset 3 makes the fourth record current.
    return Seek(Selection("TRUE") + " LIMIT -1 OFFSET " + std::to_string(offset), {});
}

CEOID CeDatabase::SeekOid(CEOID oid) {
    return Seek(Selection(HasId(oid)), {});
}

CEOID CeDatabase::SeekValue(SeekKind kind, std::span<const CEPROPVAL> values) {
    const auto columns = sql::List(values, [&](auto& value) { return sql::CollatedColumn(m_info, value.propid); });
    // The columns are compared as a row, from left to right: against (1, 5), Greater accepts (1,
    // 6) and also (2, 0). The collated columns make texts compare in the same order in which
    // Selection sorts them.
    return Seek(Selection("(" + columns + ")" + Comparison(kind) + Placeholders(values)), values);
}

CEOID CeDatabase::SeekNext() {
    if (!m_cursor) {
        SetLastError(ERROR_NO_MORE_ITEMS);
        return 0;
    }
    if (sql::NextRow(*m_cursor))
        return static_cast<CEOID>(m_cursor->Integer(0));
    // Dropping the cursor at the end, or after an error, ends the read that keeps other processes
    // from committing. Further calls then fail with ERROR_NO_MORE_ITEMS.
    m_cursor.reset();
    return 0;
}

std::vector<CEPROPVAL> CeDatabase::ReadRecord(std::span<const CEPROPID> properties) const {
    std::vector<CEPROPVAL> values;
    if (!m_cursor)
        return values;
    values.reserve(properties.size());
    for (const CEPROPID property : properties) {
        // Column 0 is the id, so the property at index 2 is read from column 3. A property that
        // the description lacks is left out, so callers must match results by propid and not by
        // position.
        if (const auto index = sql::IndexOf(m_info, property))
            values.push_back(sql::Value(*m_cursor, *index + 1, property));
    }
    return values;
}

CEOID CeDatabase::WriteRecord(CEOID oid, std::span<const CEPROPVAL> values) {
    const auto table = sql::Quote(m_info.name);
    const auto columns = "(" + sql::List(values, [&](auto& value) { return sql::Column(m_info, value.propid); }) + ")";
    if (oid != 0) {
        const auto update = "UPDATE " + table + " SET " + columns + " = " + Placeholders(values);
        return Change(update + " WHERE " + HasId(oid), values) ? oid : 0;
    }
    if (!Change("INSERT INTO " + table + columns + " VALUES " + Placeholders(values), values))
        return 0;
    // SQLite keeps this number per connection, and the connection is shared, so it must be read
    // before anything else inserts.
    return static_cast<CEOID>(sqlite3_last_insert_rowid(m_connection->Handle()));
}

bool CeDatabase::DeleteRecord(CEOID oid) {
    return Change("DELETE FROM " + sql::Quote(m_info.name) + " WHERE " + HasId(oid), {});
}

// Unlike DeleteRecord, this doesn't ask for a changed row: emptying a table that is already empty
// succeeds.
bool CeDatabase::DeleteAllRecords() {
    m_cursor.reset();
    return sql::Execute(*m_connection, "DELETE FROM " + sql::Quote(m_info.name));
}

std::string CeDatabase::Selection(std::string_view condition) const {
    // ReadRecord relies on this order of columns: the id, then the properties as the description
    // lists them.
    std::string text = "SELECT id, " + sql::List(m_info.properties, [](auto& spec) { return sql::Quote(spec.name); });
    text += " FROM " + sql::Quote(m_info.name) + " WHERE " + std::string(condition) + " ORDER BY ";
    for (const SortKey& key : m_order.keys)
        text += sql::CollatedColumn(m_info, key.propid) + sql::Direction(key) + ", ";
    // The id comes last to settle ties, so records with equal keys keep a fixed order. Without
    // keys it is the whole order.
    return text + "id";
}

CEOID CeDatabase::Seek(const std::string& selection, std::span<const CEPROPVAL> values) {
    m_cursor = sql::Prepare(*m_connection, selection, values);
    return m_cursor ? SeekNext() : 0;
}

bool CeDatabase::Change(const std::string& command, std::span<const CEPROPVAL> values) {
    // A change is only committed once nothing is being read.
    m_cursor.reset();
    auto statement = sql::Prepare(*m_connection, command, values);
    if (!statement)
        return false;
    const int result = statement->Step();
    sql::SetLastErrorFrom(result);
    // An UPDATE or DELETE whose id matches no record also ends in SQLITE_DONE, so only the count
    // of changed rows shows that a record was touched.
    return result == SQLITE_DONE && sqlite3_changes(m_connection->Handle()) > 0;
}
