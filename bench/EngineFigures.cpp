/*
 * Measures the engine's imports, reloads and scans of damaged backups, each against the same kind
 * of work done with bare SQLite or plain file reads. The importer program or a written backup
 * supplies the input, and CVestigaMgr does the work or empties and counts the store. Each helper
 * also checks the outcome, because an import that stored too little would look fast. Input must be
 * in place before the timing starts.
 */
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "bench/Backups.h"
#include "bench/Figure.h"
#include "engine/Folders.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Sqlite.h"
#include "tests/support/Command.h"
#include "tests/support/RealMedia.h"
#include "tests/support/Sandbox.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRecords = CVestigaMgr::kMaxRecords;
constexpr int kImportRounds = 3;
constexpr LPCWSTR kPhotoPath = u"\\photo.jpg";

/// Loads a full store through the importer.
void RunImporter() {
    RunCommand({SystemProgram("Vestiga_ParserConfigFile")});
}

void WriteImporterInput() {
    WritePhoneFile(kPhotoPath, kPhoto);
    // The byte order mark comes first; the text is then written as its raw UTF-16 bytes.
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

// Also used on folders, where fsync makes the entry of a new file durable and not just its
// contents.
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
            // No transaction is open, so SQLite commits each insert by itself, and the reference
            // pays for 500 durable commits.
            database.Execute("INSERT INTO places VALUES ('Café')");
            const fs::path copy = folder / std::to_string(number);
            fs::copy_file(photo, copy);
            Flush(copy);
            Flush(folder);
        }
    };
    // Before each round, and outside its time, the folder is made anew, as the table and the
    // copies must not exist yet.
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
    // The store is emptied before each round and not after it, so the records of the last round
    // are still there for the count below.
    const double seconds = MedianSeconds(kImportRounds, import, [&] { manager.DeleteAllItems(); });
    if (IsFull(state, manager))
        ReportRatio(state, seconds, BareImportSeconds(), 3, "500 bare durable commits and copies");
}

void ReportReload(benchmark::State& state, int sortOrder, const std::string& bareOrder) {
    constexpr int kRounds = 301;
    WriteImporterInput();
    RunImporter();
    // Created after the importer has run, so that Init finds the full store.
    CVestigaMgr manager;
    if (!manager.Init() || !IsFull(state, manager))
        return;

    sqlite::Connection database;
    database.Open(HostPath(std::u16string(kDataFolder) + u"velmovestiga.vol"));
    const auto select = [&] {
        sqlite::Statement rows = database.Prepare("SELECT * FROM Vestiga ORDER BY " + bareOrder);
        // Touches each column of each row, with texts as UTF-16, so that the reference pays for
        // reading the values and not only for stepping through rows.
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

/// Reading the file through, as a copy would.
double ReadThroughSeconds(benchmark::State& state, std::u16string_view path) {
    std::uint64_t read = 0;
    const double seconds = MedianSeconds(kImportRounds, [&] {
        File file = CreateFileW(path, FileAccess::Read, OPEN_EXISTING);
        std::vector<BYTE> chunk(64 * 1024);
        // Reset in each round, so that the total compared with the file's size is that of the last
        // round alone. A failed read counts as the end of the file and shows up in that
        // comparison.
        read = 0;
        while (const std::size_t length = file.Read(chunk.data(), chunk.size()).value_or(0))
            read += length;
    });
    if (read != fs::file_size(HostPath(path)))
        state.SkipWithError("the file was not read through");
    return seconds;
}

double BeginImportSeconds(benchmark::State& state, std::u16string_view path, int places) {
    CVestigaMgr manager;
    manager.Init();
    bool counted = true;
    const double seconds = MedianSeconds(kImportRounds, [&] {
        int allowed = 0;
        // The call stands left of `&&` so that it runs in each round, even after a wrong count;
        // `counted` on the right keeps an earlier failure from being forgotten.
        counted = manager.BeginImport(path, allowed) == places && counted;
        manager.EndImport();
    });
    if (!counted)
        state.SkipWithError("the import did not count the places that lie whole");
    return seconds;
}

/// Ten whole places, damage, then 33 MB of the smallest places that lead to no count.
constexpr LPCWSTR kTenPlacesThenSmallOnes = u"\\damaged.vdb";

}  // namespace

FIGURE(BeginImportOfTenPlacesBeforeDamageAndManySmallOnes) {
    WriteTenPlacesThenSmallOnes(HostPath(kTenPlacesThenSmallOnes));
    ReportRatio(state, BeginImportSeconds(state, kTenPlacesThenSmallOnes, kPlacesBeforeTheDamage),
                ReadThroughSeconds(state, kTenPlacesThenSmallOnes), 20, "reading the file through");
}

FIGURE(BeginImportOf500PlacesDamagedInTheThird) {
    // Photos of a camera's size, of cameras' bytes.
    constexpr std::size_t kPhotoSize = 118 * 1024;
    const std::vector<std::string> photos = CameraPhotos();
    std::string places;
    for (int number = 0; number < CVestigaMgr::kMaxRecords; ++number) {
        std::string photo;
        // Each place starts with another camera photo and joins the following ones until the size
        // is reached.
        for (std::size_t next = static_cast<std::size_t>(number); photo.size() < kPhotoSize; ++next)
            photo += photos[next % photos.size()];
        // Sizes differ in steps of 512 bytes: place 8 gets 120,832 + 512 = 121,344. Where the
        // joined photos are shorter than that, zeros fill the rest.
        photo.resize(kPhotoSize + static_cast<std::size_t>(number % 7) * 512);
        std::string place = PlaceBytes(number, photo);
        // Its photo's length, 1,000 bytes too short.
        if (number == 2) {
            // Counted from the end of the place: the last, empty text, then the photo, then the
            // four bytes of its length.
            const std::size_t sizeAt = place.size() - Text(u"").size() - photo.size() - sizeof(DWORD);
            place.replace(sizeAt, sizeof(DWORD), Bytes(static_cast<DWORD>(photo.size() - 1000)));
        }
        places += place;
    }
    constexpr LPCWSTR kBackup = u"\\camera.vdb";
    WriteBackup(HostPath(kBackup), places, CVestigaMgr::kMaxRecords);
    // Places 0 and 1 are whole and the third is damaged, so the import must count 2, although the
    // backup's own count says 500.
    ReportRatio(state, BeginImportSeconds(state, kBackup, 2), ReadThroughSeconds(state, kBackup), 20,
                "reading the file through");
}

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
    // The importer is a separate program, so its start and end are part of the time; this manager
    // only empties the store and counts.
    ReportImport(state, manager, RunImporter);
}

FIGURE(Import500RecordsFromTransferFile) {
    constexpr LPCWSTR kTransferFile = u"\\Viravudi.vdb";
    WriteImporterInput();
    RunImporter();
    CVestigaMgr manager;
    manager.Init();
    // The export has to be finished before ReportImport, whose first step empties the store that
    // it reads from.
    const int count = manager.BeginExport(u"\\", kTransferFile);
    for (int index = 0; index < count; ++index)
        manager.AppendExportRecord(index);
    manager.EndExport();

    ReportImport(state, manager, [&] {
        // Starts at 0 in each round, so if BeginImport leaves it so, nothing is fetched and the
        // check for a full store reports it.
        int allowed = 0;
        DWORD uid = 0;
        manager.BeginImport(kTransferFile, allowed);
        for (int index = 0; index < allowed; ++index)
            manager.FetchImportRecord(index, uid);
        manager.EndImport();
    });
}
