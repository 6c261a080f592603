#pragma once

#include "engine/StVector.h"
#include "engine/store/StEdbRecord.h"
#include "platform/database/CeDatabase.h"

/// What to read from a database, and what was read.
class CStEdbQuery {
public:
    explicit CStEdbQuery(const CEDBASEINFOEX& kind) : m_kind(kind) {}

    /// Each fails for a column that the database lacks, that has another type, or that was added before.
    bool AddColumn(int column);
    bool AddSeekInt(int column, LONG number) { return AddSeekValue(column, CEVT_I4, number); }
    bool AddSeekFileTime(int column, FILETIME time) { return AddSeekValue(column, CEVT_FILETIME, time); }

    void SetSeekKind(SeekKind kind) { m_seekKind = kind; }
    /// A number that names none of the database's orders leaves the query without one.
    void SetSortOrder(int order);
    /// Reads this record alone.
    void SetRecordId(CEOID oid) { m_recordId = oid; }

    const std::vector<CStEdbRecord>& GetResults() const { return m_results; }

    void ClearResults() { m_results.clear(); }
    void ClearSeekValues() { m_seekValues.Clear(); }
    void Reset();

private:
    friend class CStEdbVolume;

    bool AddSeekValue(int column, PropertyType type, decltype(CEPROPVAL::val) value);

    const CEDBASEINFOEX& m_kind;
    std::vector<CStEdbRecord> m_results;
    std::vector<CEPROPID> m_columns;
    SORTORDERSPECEX m_sortOrder;
    std::optional<CEOID> m_recordId;
    StVector<CEPROPVAL> m_seekValues;
    SeekKind m_seekKind = SeekKind::Equal;
};
