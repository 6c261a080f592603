#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/Sqlite.h"
#include "platform/database/Schema.h"

enum class SeekKind { Equal, Greater, Smaller, SmallerOrEqual, GreaterOrEqual };

/// An open database with a current record. While it has one, other processes cannot commit: keep it open briefly.
/// CeVolume.h lists the errors.
class CeDatabase {
public:
    // Each seek answers the id of the record that it makes current, or 0.

    CEOID SeekBeginning(UINT offset);
    CEOID SeekOid(CEOID oid);
    /// The first record, in the sort order, whose properties compare with these values as `kind` says.
    CEOID SeekValue(SeekKind kind, std::span<const CEPROPVAL> values);
    /// The next of the records that the last of the seeks above would have accepted.
    CEOID SeekNext();

    /// Those properties of the current record. One that was never written is zero or empty.
    std::vector<CEPROPVAL> ReadRecord(std::span<const CEPROPID> properties) const;

    /// Changes the given properties of a record, or with id 0 adds one. Answers its id, or 0.
    CEOID WriteRecord(CEOID oid, std::span<const CEPROPVAL> values);
    bool DeleteRecord(CEOID oid);
    bool DeleteAllRecords();

private:
    friend class CeVolume;

    CeDatabase(std::shared_ptr<sqlite::Connection> connection, const CEDBASEINFOEX& info, const SORTORDERSPECEX& order);

    std::string Selection(std::string_view condition) const;
    CEOID Seek(const std::string& selection, std::span<const CEPROPVAL> values);
    /// Runs a change that must touch a record.
    bool Change(const std::string& command, std::span<const CEPROPVAL> values);

    std::shared_ptr<sqlite::Connection> m_connection;
    CEDBASEINFOEX m_info;
    SORTORDERSPECEX m_order;
    std::optional<sqlite::Statement> m_cursor;
};
