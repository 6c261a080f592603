#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "bench/Figure.h"
#include "engine/Folders.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Format.h"
#include "platform/base/Sqlite.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = CVestigaMgr::kMaxRecords;
constexpr int kImportRounds = 3;
constexpr LPCWSTR kPhotoPath = u"\\photo.jpg";
const std::string kPhoto(60 * 1024, 'p');

/// Loads a full store through the importer.
void RunImporter() {
    RunCommand({SystemProgram("Vestiga_ParserConfigFile")});
}

void WriteImporterInput() {
    WritePhoneFile(kPhotoPath, kPhoto);
    std::u16string text = u"\uFEFF";
    for (int number = 0; number < kRecords; ++number) {
        text += Format(
            u"<Record>\r\nName:=Café number %d\r\nCategory:=%d\r\nPhoto:=%s\r\nTelephone:=+49 89 1234567\r\n"
            u"Address:=Marienplatz %d, 80331 München\r\nNotes:=Ask for a table by the window.\r\n"
            u"Geo-code:=48.137,11.575\r\nDate/Time:=\r\n",
            number * 37 % kRecords, number % VG_CATEGORY_ALL, kPhotoPath, number);
    }
    WritePhoneFile(u"\\Windows\\vestiga_config.txt",
                   {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR)});
}

void Flush(const fs::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY);
    fsync(descriptor);
    close(descriptor);
}

/// SQLite as it comes, and a copy that is flushed together with its folder.
double BareImportSeconds() {
    const fs::path folder = ScratchPath("bare"), photo = HostPath(kPhotoPath);
    const auto import = [&] {
        sqlite::Connection database;
        database.Open(folder / "database");
        database.Execute("CREATE TABLE places (name)");
        for (int number = 0; number < kRecords; ++number) {
            database.Execute("INSERT INTO places VALUES ('Café')");
            const fs::path copy = folder / std::to_string(number);
            fs::copy_file(photo, copy);
            Flush(copy);
            Flush(folder);
        }
    };
    return MedianSeconds(kImportRounds, import, [&] {
        fs::remove_all(folder);
        fs::create_directory(folder);
    });
}

bool IsFull(benchmark::State& state, CVestigaMgr& manager) {
    const bool full = manager.getTotalRecordCount() == kRecords;
    if (!full)
        state.SkipWithError("the records were not stored");
    return full;
}

void ReportImport(benchmark::State& state, CVestigaMgr& manager, const std::function<void()>& import) {
    const double seconds = MedianSeconds(kImportRounds, import, [&] { manager.DeleteAllItems(); });
    if (IsFull(state, manager))
        ReportRatio(state, seconds, BareImportSeconds(), 3, "500 bare durable commits and copies");
}

void ReportReload(benchmark::State& state, int sortOrder, const std::string& bareOrder) {
    constexpr int kRounds = 301;
    WriteImporterInput();
    RunImporter();
    CVestigaMgr manager;
    if (!manager.Init() || !IsFull(state, manager))
        return;

    sqlite::Connection database;
    database.Open(HostPath(std::u16string(kDataFolder) + u"velmovestiga.vol"));
    const auto select = [&] {
        sqlite::Statement rows = database.Prepare("SELECT * FROM Vestiga ORDER BY " + bareOrder);
        while (rows.NextRow()) {
            for (int column = 0; column < sqlite3_column_count(rows.Handle()); ++column) {
                if (sqlite3_column_type(rows.Handle(), column) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(sqlite3_column_text16(rows.Handle(), column));
                else
                    benchmark::DoNotOptimize(rows.Real(column));
            }
        }
    };
    ReportRatio(state, MedianSeconds(kRounds, [&] { manager.SetSortOrder(sortOrder); }), MedianSeconds(kRounds, select),
                5, "a bare SQLite select");
}

}  // namespace

FIGURE(Reload500RecordsNewestFirst) {
    ReportReload(state, VG_SORT_NEWEST_FIRST, "category, create_time DESC");
}

FIGURE(Reload500RecordsByName) {
    ReportReload(state, VG_SORT_BY_NAME, "category, name");
}

FIGURE(Import500RecordsFromText) {
    WriteImporterInput();
    CVestigaMgr manager;
    manager.Init();
    ReportImport(state, manager, RunImporter);
}

FIGURE(Import500RecordsFromTransferFile) {
    constexpr LPCWSTR kTransferFile = u"\\Viravudi.vdb";
    WriteImporterInput();
    RunImporter();
    CVestigaMgr manager;
    manager.Init();
    const int count = manager.BeginExport(u"\\", kTransferFile);
    for (int index = 0; index < count; ++index)
        manager.AppendExportRecord(index);
    manager.EndExport();

    ReportImport(state, manager, [&] {
        int allowed = 0;
        DWORD uid = 0;
        manager.BeginImport(kTransferFile, allowed);
        for (int index = 0; index < allowed; ++index)
            manager.FetchImportRecord(index, uid);
        manager.EndImport();
    });
}
