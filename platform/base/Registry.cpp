/*
 * Stores the registry as rows of an SQLite database in the state folder. The functions that touch
 * the data do so through a Hive, which locks the process's one connection and opens it when
 * needed, mending a damaged file and applying new defaults on the way. Writes pass through
 * Hive::Change, which commits them as a whole and then signals the stamp file. The mutex is not
 * recursive, so a thread that has a Hive must not make another, nor call a function here that
 * does.
 */
#include "platform/base/Registry.h"

#include <mutex>
#include <set>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/base/Debug.h"
#include "platform/base/Host.h"
#include "platform/base/Lasting.h"
#include "platform/base/RegistryDefaults.h"
#include "platform/base/Sqlite.h"
#include "platform/base/Text.h"

namespace {

// Keys and values are found by their folded `id`, and listed by the `name` that they were given. A default is applied
// once and then noted, so a rebuild brings new defaults but never undoes what the user changed or deleted.
constexpr char kSchema[] = R"(
    PRAGMA foreign_keys = ON;
    CREATE TABLE IF NOT EXISTS key (
        id TEXT PRIMARY KEY, parent TEXT REFERENCES key ON DELETE CASCADE, name TEXT NOT NULL);
    CREATE TABLE IF NOT EXISTS value (
        key TEXT NOT NULL REFERENCES key ON DELETE CASCADE, id TEXT NOT NULL, name TEXT NOT NULL, data NOT NULL,
        PRIMARY KEY (key, id));
    CREATE TABLE IF NOT EXISTS applied_default (id TEXT PRIMARY KEY);
)";

HKEY Join(const HKEY& parent, std::u16string_view subKey) {
    HKEY key = parent;
    for (const std::u16string_view name : SplitText(subKey, u'\\')) {
        if (!name.empty())
            key.path.append(key.path.empty() ? u"" : u"\\").append(name);
    }
    return key;
}

std::u16string IdOf(const HKEY& key) {
    return FoldCase(key.path);
}

// The column's storage class tells which alternative of the variant was saved, as SetValue binds
// each to a class of its own.
RegistryValue ValueAt(const sqlite::Statement& row, int column) {
    switch (sqlite3_column_type(row.Handle(), column)) {
    case SQLITE_INTEGER:
        return DWORD(row.Integer(column));
    case SQLITE_TEXT:
        return row.Text(column);
    default:
        const std::span bytes = row.Bytes(column);
        return std::vector(bytes.begin(), bytes.end());
    }
}

/// The process's connection to the registry, which is the caller's alone for as long as this lives.
class Hive {
public:
    // The connection outlives the Hive, so a later one finds it open. If opening fails, the Hive
    // can still be used: its statements are empty, and their steps report failure.
    Hive() {
        if (!m_database)
            Open();
    }

    template <typename... Parameters>
    sqlite::Statement Prepare(std::string_view sql, const Parameters&... parameters) {
        return m_database.Prepare(sql, parameters...);
    }

    /// Runs the steps as one change, and tells those who watch the registry.
    bool Change(const std::function<bool()>& steps) {
        sqlite::Transaction transaction(m_database);
        // Any return before the commit lets the transaction's destructor roll everything back.
        if (!transaction || !steps() || !transaction.Commit())
            return false;
        // Opening the stamp for writing and closing it is the whole signal. It follows the commit,
        // so that whoever reacts to it reads the new state. A failure here does not make the
        // change count as failed.
        close(open(host::RegistryStamp().c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        return true;
    }

    bool HasKey(const HKEY& key) { return Prepare("SELECT 1 FROM key WHERE id = ?", IdOf(key)).NextRow(); }

    bool MakeKey(const HKEY& key) {
        HKEY parent;
        // Goes from the top down, because a row's parent must exist before it. HKLM\Software first
        // inserts HKLM, whose empty parent id becomes NULL, and then HKLM\Software beneath it. A
        // key that exists keeps its row and the spelling of its name.
        for (const std::u16string_view name : SplitText(key.path, u'\\')) {
            const HKEY child = Join(parent, name);
            if (!Prepare("INSERT OR IGNORE INTO key VALUES (?, NULLIF(?, ''), ?)", IdOf(child), IdOf(parent), name)
                     .Run())
                return false;
            parent = child;
        }
        return true;
    }

    // The key must exist, or the foreign key makes the insert fail. Replacing a value also takes
    // over the new spelling of its name.
    bool SetValue(const HKEY& key, std::u16string_view name, const RegistryValue& value) {
        constexpr int kData = 4;
        // Three parameters are given for four places. The last is bound below by the value's type.
        auto statement = Prepare("INSERT OR REPLACE INTO value VALUES (?, ?, ?, ?)", IdOf(key), FoldCase(name), name);
        if (const auto* number = std::get_if<DWORD>(&value))
            statement.Bind(kData, std::int64_t{*number});
        else if (const auto* text = std::get_if<std::u16string>(&value))
            statement.Bind(kData, *text);
        else
            statement.Bind(kData, std::get<std::vector<BYTE>>(value));
        return statement.Run();
    }

private:
    struct Shared {
        std::mutex mutex;
        sqlite::Connection database;
    };

    void Open() {
        const std::filesystem::path file = host::StateFolder() / "registry.db";
        // SQLite opens a file without reading its content, so even one that is no database gets
        // this far and has to be checked.
        if (m_database.Open(file) == SQLITE_OK && IsDamaged())
            StartAfresh(file);
        // The schema runs on every new connection, since foreign_keys is a setting of the
        // connection and not of the file. Without it deleting a key would leave its subkeys and
        // values behind.
        if (!m_database.Execute(kSchema) || !ApplyNewDefaults())
            m_database = {};  // The next call tries again.
    }

    /// A lock or a failing disk says nothing about what the file holds.
    bool IsDamaged() {
        auto verdict = Prepare("PRAGMA quick_check(1)");
        // A sound file gives the one row "ok", a damaged one a description of the fault.
        if (verdict && verdict.NextRow())
            return verdict.Text(0) != u"ok";
        // The low byte of an extended code is the primary one: SQLITE_CORRUPT_INDEX is 779, and
        // 779 & 0xFF is 11, SQLITE_CORRUPT.
        const int primaryCode = sqlite3_errcode(m_database.Handle()) & 0xFF;
        return primaryCode == SQLITE_CORRUPT || primaryCode == SQLITE_NOTADB;
    }

    /// The file is emptied in place and not replaced, since other processes may have it open.
    void StartAfresh(const std::filesystem::path& file) {
        NKDbgPrintfW(u"The registry is damaged. All settings return to their defaults.\n");
        std::error_code ignored;
        copy_file(file, file.native() + ".bak", std::filesystem::copy_options::overwrite_existing, ignored);
        // While this setting is on, VACUUM leaves an empty database whatever the file held. It
        // must be off again before Open creates the tables.
        sqlite3_db_config(m_database.Handle(), SQLITE_DBCONFIG_RESET_DATABASE, 1, nullptr);
        m_database.Execute("VACUUM");
        sqlite3_db_config(m_database.Handle(), SQLITE_DBCONFIG_RESET_DATABASE, 0, nullptr);
    }

    bool ApplyNewDefaults() {
        std::set<std::u16string> applied;
        for (auto row = Prepare("SELECT id FROM applied_default"); row.NextRow();)
            applied.insert(row.Text(0));

        std::vector<RegistryDefault> defaults = ReadRegistryDefaults();
        // The two roots count as defaults without a value, so they exist even when no file names
        // them.
        defaults.push_back({HKEY_LOCAL_MACHINE.path});
        defaults.push_back({HKEY_CURRENT_USER.path});
        std::erase_if(defaults, [&](const RegistryDefault& entry) { return applied.contains(NoteFor(entry)); });
        // With nothing new there is no transaction, and so no wait for the write lock and no
        // signal to watchers.
        return defaults.empty() ||
               Change([&] { return std::ranges::all_of(defaults, [&](const auto& entry) { return Apply(entry); }); });
    }

    bool Apply(const RegistryDefault& entry) {
        if (!Prepare("INSERT OR IGNORE INTO applied_default VALUES (?)", NoteFor(entry)).Run())
            return false;
        // The list of applied defaults was read before the transaction began, so another process
        // may have noted this one since. The ignored insert then changes no row. The count belongs
        // to the latest insert, so it is read before MakeKey or SetValue runs.
        const bool anotherProcessWasFirst = sqlite3_changes(m_database.Handle()) == 0;
        const HKEY key = Join({}, entry.key);
        // A value that was set before its default appeared is kept.
        const bool isSet =
            Prepare("SELECT 1 FROM value WHERE key = ? AND id = ?", IdOf(key), FoldCase(entry.name)).NextRow();
        return anotherProcessWasFirst ||
               (MakeKey(key) && (!entry.value || isSet || SetValue(key, entry.name, *entry.value)));
    }

    // The note leaves out the data, so a default whose data alone changes is not applied again. A
    // default for the key itself ends in "=".
    static std::u16string NoteFor(const RegistryDefault& entry) { return FoldCase(entry.key + u'=' + entry.name); }

    // Declared before any use of the connection and held until the Hive is gone.
    std::scoped_lock<std::mutex> m_lock{Lasting<Shared>().mutex};
    sqlite::Connection& m_database = Lasting<Shared>().database;
};

template <typename Type>
std::optional<Type> GetValueOfType(const HKEY& root, std::u16string_view subKey, std::u16string_view name) {
    const std::optional<RegistryValue> value = RegQueryValueExW(Join(root, subKey), name);
    const Type* typed = value ? std::get_if<Type>(&*value) : nullptr;
    return typed ? std::optional(*typed) : std::nullopt;
}

}  // namespace

std::filesystem::path host::RegistryStamp() {
    return StateFolder() / "registry.changed";
}

std::optional<HKEY> RegOpenKeyExW(const HKEY& parent, std::u16string_view subKey) {
    const HKEY key = Join(parent, subKey);
    return Hive().HasKey(key) ? std::optional(key) : std::nullopt;
}

std::optional<HKEY> RegCreateKeyExW(const HKEY& parent, std::u16string_view subKey) {
    const HKEY key = Join(parent, subKey);
    Hive hive;
    // A key that exists is returned without a change, so watchers are not woken.
    return hive.HasKey(key) || hive.Change([&] { return hive.MakeKey(key); }) ? std::optional(key) : std::nullopt;
}

bool RegDeleteKeyW(const HKEY& parent, std::u16string_view subKey) {
    Hive hive;
    // Only a key with a parent can go, which protects HKLM and HKCU. RETURNING yields a row when
    // something was deleted. For a missing key there is none, so the change is rolled back and the
    // result is false. The schema's cascade removes subkeys and values.
    return hive.Change([&] {
        return hive.Prepare("DELETE FROM key WHERE id = ? AND parent NOT NULL RETURNING 1", IdOf(Join(parent, subKey)))
            .NextRow();
    });
}

std::optional<RegistryValue> RegQueryValueExW(const HKEY& key, std::u16string_view name) {
    Hive hive;
    // Declared after the Hive, so the statement is finalized while the lock is still held.
    auto row = hive.Prepare("SELECT data FROM value WHERE key = ? AND id = ?", IdOf(key), FoldCase(name));
    return row.NextRow() ? std::optional(ValueAt(row, 0)) : std::nullopt;
}

bool RegSetValueExW(const HKEY& key, std::u16string_view name, const RegistryValue& value) {
    Hive hive;
    return hive.Change([&] { return hive.SetValue(key, name, value); });
}

bool RegDeleteValueW(const HKEY& key, std::u16string_view name) {
    Hive hive;
    // A missing value yields no row, which makes this false and signals nothing.
    return hive.Change([&] {
        return hive.Prepare("DELETE FROM value WHERE key = ? AND id = ? RETURNING 1", IdOf(key), FoldCase(name))
            .NextRow();
    });
}

std::vector<std::u16string> RegEnumKeys(const HKEY& key) {
    Hive hive;
    std::vector<std::u16string> names;
    // The parent column holds the direct parent, so deeper keys are not listed. The order is that
    // of the folded names.
    for (auto row = hive.Prepare("SELECT name FROM key WHERE parent = ? ORDER BY id", IdOf(key)); row.NextRow();)
        names.push_back(row.Text(0));
    return names;
}

std::vector<std::pair<std::u16string, RegistryValue>> RegEnumValues(const HKEY& key) {
    Hive hive;
    std::vector<std::pair<std::u16string, RegistryValue>> values;
    for (auto row = hive.Prepare("SELECT name, data FROM value WHERE key = ? ORDER BY id", IdOf(key)); row.NextRow();)
        values.emplace_back(row.Text(0), ValueAt(row, 1));
    return values;
}

std::optional<DWORD> RegistryGetDWORD(const HKEY& root, std::u16string_view subKey, std::u16string_view name) {
    return GetValueOfType<DWORD>(root, subKey, name);
}

std::optional<std::u16string> RegistryGetString(const HKEY& root, std::u16string_view subKey,
                                                std::u16string_view name) {
    return GetValueOfType<std::u16string>(root, subKey, name);
}

bool RegistrySetValue(const HKEY& root, std::u16string_view subKey, std::u16string_view name,
                      const RegistryValue& value) {
    const HKEY key = Join(root, subKey);
    Hive hive;
    // One change for both steps: if the value cannot be stored, the keys made for it vanish too.
    return hive.Change([&] { return hive.MakeKey(key) && hive.SetValue(key, name, value); });
}
