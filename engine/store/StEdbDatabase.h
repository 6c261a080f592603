#pragma once

#include <optional>

#include "platform/database/CeVolume.h"

/// One of the volume's databases, opened for one operation. Each seek answers the id of the record found, or 0.
class CStEdbDatabase {
public:
    explicit CStEdbDatabase(const CEDBASEINFOEX& kind) : m_kind(kind) {}

    const CEDBASEINFOEX& GetKind() const { return m_kind; }

    /// Known only to the object that created the database.
    CEOID GetOid() const { return m_oid; }
    void SetOid(CEOID oid) { m_oid = oid; }

    bool Open(const CeVolume& volume, const SORTORDERSPECEX& order = {});
    bool IsOpen() const { return m_handle.has_value(); }
    void Close() { m_handle.reset(); }
    /// Null when it is closed.
    CeDatabase* GetHandle() { return m_handle ? &*m_handle : nullptr; }

    CEOID SeekBeginning(UINT offset);
    CEOID SeekById(CEOID oid);
    CEOID SeekFirstValue(SeekKind kind, std::span<const CEPROPVAL> values);
    /// Goes on with the latest seek.
    CEOID SeekNextValue();

private:
    const CEDBASEINFOEX& m_kind;
    CEOID m_oid = 0;
    std::optional<CeDatabase> m_handle;
};
