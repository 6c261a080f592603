/*
 * Wraps SQLite's handles in objects that release them. A Connection compiles a Statement, which is
 * bound, stepped and read, and a Transaction groups what is run on its connection. Failure to open
 * or compile leaves an empty handle, so it shows up as a failed step.
 */
#include "platform/base/Sqlite.h"

#include <sqlite3.h>

#include "platform/base/Text.h"

namespace sqlite {

void Statement::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void Statement::Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(Handle(), index, number);
}

void Statement::Bind(int index, std::u16string_view text) {
    // SQLite's own conversion would take a leading U+FEFF for a byte-order mark and drop it.
    const std::string bytes = ToUtf8(text);
    // SQLITE_TRANSIENT has SQLite copy the bytes, which end with this call.
    sqlite3_bind_text64(Handle(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::Bind(int index, std::span<const std::uint8_t> bytes) {
    // An empty span may have a null pointer, which SQLite would bind as NULL and not as an empty
    // blob.
    if (bytes.empty())
        sqlite3_bind_zeroblob(Handle(), index, 0);
    else
        sqlite3_bind_blob64(Handle(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

int Statement::Step() {
    return sqlite3_step(Handle());
}

bool Statement::NextRow() {
    // False at the end of the rows and after an error alike.
    return Step() == SQLITE_ROW;
}

bool Statement::Run() {
    // A statement that yields a row, such as one with RETURNING, is not done after one step and
    // needs NextRow.
    return Step() == SQLITE_DONE;
}

std::int64_t Statement::Integer(int column) const {
    return sqlite3_column_int64(Handle(), column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(Handle(), column);
}

std::u16string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(Handle(), column));
    // The size is asked for after the text, as it then counts the UTF-8 bytes of that conversion.
    return ToUtf16({text, std::size_t(sqlite3_column_bytes(Handle(), column))});
}

std::span<const std::uint8_t> Statement::Bytes(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(Handle(), column));
    // Points into SQLite's own memory, which the next step or the statement's end takes away.
    return {bytes, std::size_t(sqlite3_column_bytes(Handle(), column))};
}

void Connection::Close::operator()(sqlite3* database) const {
    // Should statements still exist, this form puts the actual closing off until the last is
    // finalized.
    sqlite3_close_v2(database);
}

int Connection::Open(const std::filesystem::path& file) {
    constexpr int kLockWaitMilliseconds = 30'000;
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &database,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE, nullptr);
    // SQLite may hand out a handle even when opening fails, and that too has to be closed.
    m_database.reset(database);
    if (result == SQLITE_OK)
        sqlite3_busy_timeout(database, kLockWaitMilliseconds);
    else
        m_database.reset();
    return result;
}

bool Connection::Execute(const char* sql) {
    return m_database && sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Connection::Compile(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    if (m_database)
        sqlite3_prepare_v2(Handle(), sql.data(), int(sql.size()), &statement, nullptr);
    return Statement(statement);
}

// IMMEDIATE takes the write lock at the start, so no other writer can come between what the steps
// read and what they write.
Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_open(connection.Execute("BEGIN IMMEDIATE")) {}

Transaction::~Transaction() {
    if (m_open)
        m_connection.Execute("ROLLBACK");
}

bool Transaction::Commit() {
    // After a failed COMMIT the transaction stays open, and the destructor rolls it back.
    if (!m_open || !m_connection.Execute("COMMIT"))
        return false;
    m_open = false;
    return true;
}

}  // namespace sqlite
