#pragma once

// A thin owner of SQLite's handles, for the registry and the embedded database.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

class Statement {
public:
    explicit Statement(sqlite3_stmt* statement) : m_statement(statement) {}

    explicit operator bool() const { return m_statement != nullptr; }
    sqlite3_stmt* Handle() const { return m_statement.get(); }

    /// Parameters count from 1.
    void Bind(int index, std::int64_t number);
    void Bind(int index, std::u16string_view text);
    void Bind(int index, std::span<const std::uint8_t> bytes);

    /// SQLITE_ROW, SQLITE_DONE or an extended error code.
    int Step();
    bool NextRow();
    bool Run();

    /// Columns count from 0.
    std::int64_t Integer(int column) const;
    double Real(int column) const;
    std::u16string Text(int column) const;
    std::span<const std::uint8_t> Bytes(int column) const;

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
};

class Connection {
public:
    /// Opens or creates the file. Calls wait for the locks of other processes. Answers SQLite's extended result code.
    int Open(const std::filesystem::path& file);

    explicit operator bool() const { return m_database != nullptr; }
    sqlite3* Handle() const { return m_database.get(); }

    bool Execute(const char* sql);

    /// A statement that could not be prepared fails at its first step.
    template <typename... Parameters>
    Statement Prepare(std::string_view sql, const Parameters&... parameters) {
        Statement statement = Compile(sql);
        [[maybe_unused]] int index = 0;
        (statement.Bind(++index, parameters), ...);
        return statement;
    }

private:
    Statement Compile(std::string_view sql);

    struct Close {
        void operator()(sqlite3* database) const;
    };
    std::unique_ptr<sqlite3, Close> m_database;
};

/// Holds the write lock from the start, and rolls back unless it is committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    ~Transaction();

    explicit operator bool() const { return m_open; }
    bool Commit();

private:
    Connection& m_connection;
    bool m_open;
};

}  // namespace sqlite
