/*
 * Turns property descriptions and values into SQL text and bound parameters, rows back into
 * values, and SQLite's result codes into last-error values. A caller gets a statement from
 * Prepare, steps it with NextRow until that answers false, and reads columns with Value.
 * AddCollation must come before Prepare sees the text of CollatedColumn for a text property,
 * because SQLite looks up a collation while it compiles a statement.
 */
#include "platform/database/Sql.h"

#include <algorithm>

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include "platform/base/Errors.h"
#include "platform/base/Locale.h"

namespace sql {
namespace {

constexpr char kCollation[] = "human";

// The unique case is tested before the mask removes what tells it apart: 2067 & 0xFF is 19, plain
// SQLITE_CONSTRAINT, which ends in the default. Other extended codes join their primary one, as
// SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
DWORD ErrorOf(int result) {
    constexpr int kPrimaryCode = 0xFF;
    if (result == SQLITE_CONSTRAINT_UNIQUE)
        return ERROR_ALREADY_EXISTS;
    switch (result & kPrimaryCode) {
    case SQLITE_DONE:
        return ERROR_NO_MORE_ITEMS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return ERROR_SHARING_VIOLATION;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return ERROR_ACCESS_DENIED;
    case SQLITE_FULL:
        return ERROR_DISK_FULL;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR:  // a missing table or column, or a file format from the future
        return ERROR_FILE_CORRUPT;
    default:
        return ERROR_GEN_FAILURE;
    }
}

// Success leaves the last error as it was. SQLITE_ROW and SQLITE_DONE would count as failures
// here, so stepping goes through NextRow instead.
bool Succeeded(int result) {
    if (result != SQLITE_OK)
        SetLastErrorFrom(result);
    return result == SQLITE_OK;
}

struct Binder {
    int operator()(LONG number) const { return sqlite3_bind_int(statement, index, number); }
    int operator()(double number) const { return sqlite3_bind_double(statement, index, number); }
    int operator()(FILETIME time) const { return sqlite3_bind_int64(statement, index, sqlite3_int64(time.Count())); }
    int operator()(const std::u16string& text) const {
        // SQLite takes a leading U+FEFF or U+FFFE for a byte-order mark, so it is given a real one to remove.
        const std::u16string marked = u'\uFEFF' + text;
        // The size is in bytes and includes the mark: three units of text bind as 8 bytes.
        // SQLITE_TRANSIENT makes SQLite take its own copy, since the marked text is gone on
        // return.
        return sqlite3_bind_text64(statement, index, reinterpret_cast<const char*>(marked.data()),
                                   marked.size() * sizeof(WCHAR), SQLITE_TRANSIENT, SQLITE_UTF16);
    }

    sqlite3_stmt* statement;
    int index;
};

std::u16string ExactText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its size, as this call may convert it to UTF-16 and so change the
    // byte count. Going by that count keeps zero units inside the text; NULL becomes an empty
    // text.
    const auto* units = static_cast<LPCWSTR>(sqlite3_column_text16(statement, column));
    return units ? std::u16string(units, sqlite3_column_bytes16(statement, column) / sizeof(WCHAR)) : u"";
}

int CompareTexts(void* collator, int sizeA, const void* a, int sizeB, const void* b) {
    return ucol_strcoll(static_cast<UCollator*>(collator), static_cast<const UChar*>(a), sizeA / int{sizeof(UChar)},
                        static_cast<const UChar*>(b), sizeB / int{sizeof(UChar)});
}

std::string TypeName(PropertyType type) {
    return type == CEVT_LPWSTR ? " TEXT" : type == CEVT_R8 ? " REAL" : " INTEGER";
}

}  // namespace

void SetLastErrorFrom(int result) {
    SetLastError(ErrorOf(result));
}

bool Execute(sqlite::Connection& connection, const std::string& text) {
    return Succeeded(sqlite3_exec(connection.Handle(), text.c_str(), nullptr, nullptr, nullptr));
}

std::optional<sqlite::Statement> Prepare(sqlite::Connection& connection, const std::string& text,
                                         std::span<const CEPROPVAL> values) {
    sqlite::Statement statement = connection.Prepare(text);
    if (!statement) {
        // An empty statement carries no reason, so the code is read from the connection before
        // another call can replace it.
        SetLastErrorFrom(sqlite3_extended_errcode(connection.Handle()));
        return std::nullopt;
    }
    int index = 0;
    for (const CEPROPVAL& value : values) {
        // SQLite counts parameters from 1, hence the increment before use; the columns that Value
        // reads count from 0.
        if (!Succeeded(std::visit(Binder{statement.Handle(), ++index}, value.val)))
            return std::nullopt;
    }
    return statement;
}

// False means the end as well as a failure; the last error tells them apart.
bool NextRow(sqlite::Statement& statement) {
    const int result = statement.Step();
    if (result != SQLITE_ROW)
        SetLastErrorFrom(result);
    return result == SQLITE_ROW;
}

CEPROPVAL Value(const sqlite::Statement& statement, int column, CEPROPID property) {
    switch (property.type) {
    case CEVT_R8:
        return {property, statement.Real(column)};
    case CEVT_LPWSTR:
        return {property, ExactText(statement.Handle(), column)};
    case CEVT_FILETIME:
        return {property, FILETIME::FromCount(std::uint64_t(statement.Integer(column)))};
    case CEVT_I4:
        break;
    }
    return {property, static_cast<LONG>(statement.Integer(column))};
}

bool AddCollation(sqlite::Connection& connection) {
    UErrorCode status = U_ZERO_ERROR;
    char language[ULOC_FULLNAME_CAPACITY] = {};
    uloc_getLocaleForLCID(GetUserDefaultLangID(), language, sizeof language - 1, &status);
    // ICU calls return at once when handed a failed status, so a failed lookup must not reach
    // ucol_open.
    status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(language, &status);
    if (U_FAILURE(status))
        return Succeeded(SQLITE_INTERNAL);
    const auto close = [](void* owned) { ucol_close(static_cast<UCollator*>(owned)); };
    const int result = sqlite3_create_collation_v2(connection.Handle(), kCollation, SQLITE_UTF16_ALIGNED, collator,
                                                   CompareTexts, close);
    // Once registered, the collator belongs to SQLite, which calls close itself. When registering
    // fails SQLite does not, so it is closed here.
    if (result != SQLITE_OK)
        close(collator);
    return Succeeded(result);
}

std::optional<int> IndexOf(const CEDBASEINFOEX& info, CEPROPID property) {
    const auto found = std::ranges::find(info.properties, property, &CEPROPSPEC::propid);
    if (found == info.properties.end())
        return std::nullopt;
    return static_cast<int>(found - info.properties.begin());
}

std::string Quote(std::string_view name) {
    // In double quotes, the name of a missing column would be taken for a text.
    return "[" + std::string(name) + "]";
}

std::string Column(const CEDBASEINFOEX& info, CEPROPID property) {
    const auto index = IndexOf(info, property);
    return Quote(index ? info.properties[*index].name : "");
}

std::string CollatedColumn(const CEDBASEINFOEX& info, CEPROPID property) {
    return Column(info, property) + (property.type == CEVT_LPWSTR ? std::string(" COLLATE ") + kCollation : "");
}

std::string Direction(const SortKey& key) {
    return key.direction == SortKey::Descending ? " DESC" : "";
}

// For a database Notes with a text Title, the string starts with CREATE TABLE [Notes] (id INTEGER
// PRIMARY KEY AUTOINCREMENT, [Title] TEXT); and the index commands follow, for Execute to run in
// turn. At least one property is needed, as a comma already stands before the list.
std::string Definition(const CEDBASEINFOEX& info) {
    const std::string table = Quote(info.name);
    std::string text = "CREATE TABLE " + table + " (id INTEGER PRIMARY KEY AUTOINCREMENT, ";
    text += List(info.properties, [](auto& spec) { return Quote(spec.name) + TypeName(spec.propid.type); }) + ");";

    // No index uses the collation. So other tools can read and mend the file, and a new language or a new release of
    // ICU cannot put an index out of order.
    int number = 0;
    for (const SORTORDERSPECEX& order : info.sortOrders) {
        text += order.kind == SORTORDERSPECEX::Unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
        text += Quote(std::string(info.name) + "_order_" + std::to_string(number++)) + " ON " + table + " (";
        text += List(order.keys, [&](auto& key) { return Column(info, key.propid) + Direction(key); }) + ");";
    }
    return text;
}

}  // namespace sql
