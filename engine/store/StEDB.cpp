// The store's four small classes: record, query, database and volume.

#include <algorithm>
#include <cstring>

#include "engine/Log.h"
#include "engine/store/StEdbVolume.h"
#include "platform/base/Errors.h"

namespace {

std::optional<CEPROPID> PropertyOf(std::span<const CEPROPSPEC> columns, int column) {
    if (column < 0 || column >= std::ssize(columns))
        return std::nullopt;
    return columns[column].propid;
}

/// Takes the bytes of a value off the front of a buffer.
struct Packer {
    bool operator()(const std::u16string& text) { return (*this)(text.c_str()); }
    // Copies without padding, which is why it uses memcpy: a LONG followed by a double takes bytes
    // 0 to 3 and 4 to 11. Texts arrive here as the pointer that the overload above passes on, and
    // that pointer is good only while the record keeps the value unchanged.
    bool operator()(const auto& value) {
        if (rest.size() < sizeof value)
            return false;
        std::memcpy(rest.data(), &value, sizeof value);
        rest = rest.subspan(sizeof value);
        return true;
    }

    std::span<std::byte> rest;
};

}  // namespace

const CEPROPVAL* CStEdbRecord::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_values[index] : Failed(nullptr, index);
}

bool CStEdbRecord::SetString(int column, LPCWSTR text) {
    // Null is turned away before the text is converted to a std::u16string, which cannot be built
    // from a null pointer.
    return text ? Set(column, CEVT_LPWSTR, text) : Failed(false, column);
}

bool CStEdbRecord::Set(int column, PropertyType type, decltype(CEPROPVAL::val) value) {
    const auto property = PropertyOf(m_columns, column);
    if (!property || property->type != type)
        return Failed(false, column);
    const auto entry = std::ranges::find(m_values, *property, &CEPROPVAL::propid);
    if (entry == m_values.end())
        return AddValue({*property, std::move(value)});
    // Replacing in place keeps the value's position, on which GetAt and the layout of CopyTo
    // depend.
    entry->val = std::move(value);
    return true;
}

bool CStEdbRecord::AddValue(CEPROPVAL value) {
    // Compares id and type together. An unknown column yields nothing, which equals no propid, so
    // it is refused here as well.
    if (PropertyOf(m_columns, value.propid.id) != value.propid ||
        std::ranges::count(m_values, value.propid, &CEPROPVAL::propid) > 0)
        return Failed(false, value.propid.id);
    m_values.push_back(std::move(value));
    return true;
}

bool CStEdbRecord::CopyTo(std::span<std::byte> buffer) const {
    Packer packer{buffer};
    // Stops at the first value that does not fit; those before it have already been written to the
    // buffer.
    return std::ranges::all_of(m_values, [&](auto& value) { return std::visit(packer, value.val); }) || Failed(false);
}

bool CStEdbQuery::AddColumn(int column) {
    const auto property = PropertyOf(m_kind.properties, column);
    if (!property || std::ranges::count(m_columns, *property) > 0)
        return Failed(false, column);
    m_columns.push_back(*property);
    return true;
}

bool CStEdbQuery::AddSeekValue(int column, PropertyType type, decltype(CEPROPVAL::val) value) {
    const auto property = PropertyOf(m_kind.properties, column);
    if (!property || property->type != type || std::ranges::count(m_seekValues, *property, &CEPROPVAL::propid) > 0)
        return Failed(false, column);
    m_seekValues.Append({*property, std::move(value)});
    return true;
}

void CStEdbQuery::SetSortOrder(int order) {
    const bool known = order >= 0 && order < std::ssize(m_kind.sortOrders);
    // "Vestiga" takes 0 to 2. "Version" and "PendingFiles" declare no orders, so any number leaves
    // them with the default one.
    m_sortOrder = known ? m_kind.sortOrders[order] : Failed(SORTORDERSPECEX{}, order);
}

// The sort order, the seek kind and the record id stay as they were set.
void CStEdbQuery::Reset() {
    ClearSeekValues();
    ClearResults();
    m_columns.clear();
}

bool CStEdbDatabase::Open(const CeVolume& volume, const SORTORDERSPECEX& order) {
    Close();
    m_handle = volume.OpenDatabase(m_kind, order);
    return IsOpen();
}

CEOID CStEdbDatabase::SeekBeginning(UINT offset) {
    if (!m_handle)
        return Failed(0);
    const CEOID found = m_handle->SeekBeginning(offset);
    if (found == 0)
        Log(u"CeSeekDatabaseEx(CEDB_SEEK_BEGINNING, %d) = 0", offset);
    return found;
}

CEOID CStEdbDatabase::SeekById(CEOID oid) {
    return m_handle ? m_handle->SeekOid(oid) : Failed(0);
}

CEOID CStEdbDatabase::SeekFirstValue(SeekKind kind, std::span<const CEPROPVAL> values) {
    if (!m_handle || values.empty())
        return Failed(0);
    const CEOID found = m_handle->SeekValue(kind, values);
    // Read checks the last error after a seek that found nothing, so logging here must leave it
    // unchanged.
    if (found == 0)
        Log(u"CeSeekDatabaseEx = 0  %d %d", GetLastError(), values.size());
    return found;
}

CEOID CStEdbDatabase::SeekNextValue() {
    return m_handle ? m_handle->SeekNext() : Failed(0);
}

CStEdbVolume& CStEdbVolume::Instance() {
    static CStEdbVolume volume;
    return volume;
}

// Holding the lock over both the check and the mount keeps two threads from mounting in turn.
// Mount and Unmount lock again on the same thread, hence the recursive mutex. A volume that is
// already mounted is kept, whatever the path.
EdbResult CStEdbVolume::EnsureMounted(std::u16string_view path) {
    const std::scoped_lock lock(m_mountMutex);
    return m_volume || Mount(path) ? EdbResult::Ok : EdbResult::NotMounted;
}

// The old volume goes first, so a failed mount leaves none mounted.
bool CStEdbVolume::Mount(std::u16string_view path) {
    const std::scoped_lock lock(m_mountMutex);
    Unmount();
    m_volume = CeVolume::Mount(path);
    if (!m_volume)
        return Failed(false, GetLastError());
    Log(u"Mount %s", path);
    return true;
}

void CStEdbVolume::Unmount() {
    const std::scoped_lock lock(m_mountMutex);
    m_volume.reset();
}

std::optional<bool> CStEdbVolume::HasDatabases() const {
    return m_volume ? m_volume->HasDatabases() : std::nullopt;
}

std::optional<bool> CStEdbVolume::HasDatabase(const CStEdbDatabase& database) const {
    return m_volume ? m_volume->HasDatabase(database.GetKind()) : std::nullopt;
}

CeTransaction CStEdbVolume::BeginTransaction() {
    return m_volume ? m_volume->BeginTransaction() : CeTransaction();
}

EdbResult CStEdbVolume::CreateDatabase(CStEdbDatabase& database) {
    database.SetOid(m_volume ? m_volume->CreateDatabase(database.GetKind()) : 0);
    return database.GetOid() != 0 ? EdbResult::Ok : Failed(EdbResult::Failed, GetLastError());
}

// Tells a database that could not be opened from an operation that failed. The operation's last
// error has to outlast Close, since WriteRecord and the callers read it afterwards.
EdbResult CStEdbVolume::WithOpen(CStEdbDatabase& database, const SORTORDERSPECEX& order, const auto& operation) {
    // No platform call has failed in this case, so the error is set by hand.
    if (!m_volume)
        SetLastError(ERROR_NOT_READY);
    if (!m_volume || !database.Open(*m_volume, order))
        return Failed(EdbResult::NotOpened, GetLastError());
    const bool done = operation(*database.GetHandle());
    database.Close();
    return done ? EdbResult::Ok : Failed(EdbResult::Failed, GetLastError());
}

EdbResult CStEdbVolume::WriteRecord(CStEdbDatabase& database, CStEdbRecord& record) {
    const EdbResult result = WithOpen(database, {}, [&](CeDatabase& handle) {
        // Id 0 asks for a new record, and an answer of 0 means that none was written.
        record.SetOid(handle.WriteRecord(0, record.GetValues()));
        return record.GetOid() != 0;
    });
    // For "Vestiga" this is how a second record with the same create time shows, as its last sort
    // order is unique.
    return result == EdbResult::Failed && GetLastError() == ERROR_ALREADY_EXISTS ? EdbResult::AlreadyExists : result;
}

EdbResult CStEdbVolume::UpdateRecord(CStEdbDatabase& database, const CStEdbRecord& record) {
    return WithOpen(database, {}, [&](CeDatabase& handle) {
        // An id of 0 would add a record instead of changing one, so it is refused before the
        // write.
        return record.GetOid() != 0 && handle.WriteRecord(record.GetOid(), record.GetValues()) != 0;
    });
}

EdbResult CStEdbVolume::DeleteRecord(CStEdbDatabase& database, const CStEdbRecord& record) {
    return WithOpen(database, {}, [&](CeDatabase& handle) { return handle.DeleteRecord(record.GetOid()); });
}

EdbResult CStEdbVolume::DeleteAll(CStEdbDatabase& database) {
    return WithOpen(database, {}, [](CeDatabase& handle) { return handle.DeleteAllRecords(); });
}

EdbResult CStEdbVolume::Read(CStEdbDatabase& database, CStEdbQuery& query) {
    query.ClearResults();
    return WithOpen(database, query.m_sortOrder, [&](CeDatabase& handle) {
        // A record id takes precedence over seek values. Without either, reading starts at the
        // first record in the query's order, because SeekFirstValue refuses an empty list.
        CEOID oid = query.m_recordId ? database.SeekById(*query.m_recordId)
                    : query.m_seekValues.GetCount() == 0
                        ? database.SeekBeginning(0)
                        : database.SeekFirstValue(query.m_seekKind, query.m_seekValues);
        if (oid == 0 && query.m_recordId)
            return false;
        // Each seek that ends the loop answers 0, whether the records ran out or the disk failed;
        // only the last error tells which. After three records, ERROR_NO_MORE_ITEMS gives Ok with
        // three results, while any other error gives Failed with those three still in the query.
        for (; oid != 0; oid = database.SeekNextValue())
            query.m_results.emplace_back(database.GetKind(), oid, handle.ReadRecord(query.m_columns));
        // A read that broke off must not pass for a shorter store.
        return GetLastError() == ERROR_NO_MORE_ITEMS;
    });
}
