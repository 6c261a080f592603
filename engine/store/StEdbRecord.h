#pragma once

#include <cstddef>
#include <vector>

#include "platform/database/Schema.h"

/// One record of a database: its id, and a value for some of its columns.
class CStEdbRecord {
public:
    explicit CStEdbRecord(const CEDBASEINFOEX& kind, CEOID oid = 0, std::vector<CEPROPVAL> values = {})
        : m_columns(kind.properties), m_oid(oid), m_values(std::move(values)) {}

    /// 0 for a record that is not stored.
    CEOID GetOid() const { return m_oid; }
    void SetOid(CEOID oid) { m_oid = oid; }

    int GetCount() const { return static_cast<int>(m_values.size()); }
    /// In the order in which they were added. Null outside it.
    const CEPROPVAL* GetAt(int index) const;
    std::span<const CEPROPVAL> GetValues() const { return m_values; }

    /// Each replaces or adds a value. It fails for a column that the database lacks, or that has another type.
    bool SetString(int column, LPCWSTR text);
    bool SetFileTime(int column, FILETIME time) { return Set(column, CEVT_FILETIME, time); }
    bool SetDouble(int column, double number) { return Set(column, CEVT_R8, number); }
    bool SetInt(int column, LONG number) { return Set(column, CEVT_I4, number); }

    /// Also fails for a column that has a value.
    bool AddValue(CEPROPVAL value);
    void Clear() { m_values.clear(); }

    /// Packs the values one after another, a text as a pointer to the record's own copy. False when they do not fit.
    bool CopyTo(std::span<std::byte> buffer) const;

private:
    bool Set(int column, PropertyType type, decltype(CEPROPVAL::val) value);

    std::span<const CEPROPSPEC> m_columns;
    CEOID m_oid;
    std::vector<CEPROPVAL> m_values;
};
