// Export to a storage card, and import from it.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ranges>

#include "platform/base/Format.h"
#include "platform/base/Host.h"
#include "tests/scenarios/Journal.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

// The same file as Transfer::file, by the path that the journal's messages give it.
constexpr char kFileOnPhone[] = R"(\Storage Card\Viravudi\Viravudi.vdb)";
// Not a backup that could be imported, but a text that is easy to recognise: if the file still
// reads like this, no export has replaced it.
constexpr char kEarlierBackup[] = "an earlier backup";
constexpr POINT kMinimiseButton{kScreenWidth - 13, 13};

// Gives each test a card with an empty folder for the backup, and a way to start, await and check
// a transfer. The paths stand last in the class, but are initialised before the constructor's
// body, which needs them. The clock runs ten times as fast; tests that must catch a transfer
// halfway set it back to 1 before they start the journal.
class Transfer : public testing::Test {
protected:
    Transfer() {
        fs::create_directories(folder);
        host::SetClockSpeed(10);
    }

    std::vector<std::string> WithCard() const { return {"--card", card}; }

    // The order of the names is whatever the file system gives, so a test that compares them in
    // order must expect one name at most.
    std::vector<std::string> FilesOnCard() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    }

    // The list of names shows that no temporary file was left behind, and the contents show that
    // the backup itself was not touched.
    void ExpectOnlyTheEarlierBackup() const {
        EXPECT_THAT(FilesOnCard(), ElementsAre("Viravudi.vdb"));
        EXPECT_EQ(ReadHostFile(file), kEarlierBackup);
    }

    // Returns after the first question. Where the card already has a backup, the caller must also
    // answer IDS_ASK_OVERWRITE.
    static void StartExport(Journal& journal) {
        journal.Do(IDM_EXPORT);
        journal.Answer(IDS_ASK_EXPORT, IDYES);
    }

    static void StartImport(Journal& journal) {
        journal.Do(IDM_IMPORT);
        journal.Answer(IDS_ASK_IMPORT, IDYES, {kFileOnPhone});
    }

    /// Only a screen that is idle again has its own menu.
    static void AwaitIdle(Journal& journal) {
        journal.Do(IDM_DELETE_ALL);
        // The answer No leaves the records as they are, so this can stand between any two steps.
        journal.Answer(IDS_ASK_DELETE_ALL, IDNO);
    }

    /// Fills the card from a root of its own. A process keeps the store that it has once opened, so this takes another
    /// process, and must come before the test stores any record itself.
    void ExportFromAnotherPhone(const std::vector<TestRecord>& records) const {
        const auto exportThere = [&] {
            // Set in the child process, so the test's own root stays what it was.
            setenv("VESTIGA_ROOT", ScratchPath("another-root").c_str(), true);
            StoreRecords(records);
            Journal journal(WithCard());
            StartExport(journal);
            journal.Answer(IDS_EXPORT_DONE, IDOK, {kFileOnPhone});
        };
        // The child reports through its exit code: 0 if its expectations held, 1 if one failed.
        // The lambda has returned by then, so its Journal is destroyed before _Exit, which runs no
        // destructors.
        ASSERT_EXIT((exportThere(), std::_Exit(HasFailure())), testing::ExitedWithCode(0), "");
    }

    const fs::path card = ScratchPath("card");
    const fs::path folder = card / "Viravudi";
    const fs::path file = folder / "Viravudi.vdb";
};

/// Records are the same to an import when they were made at the same time. The first is the newest, and is exported
/// first.
std::vector<TestRecord> Dated(std::vector<TestRecord> records) {
    // Every call starts from the same time and goes back 1'000'000'000 units of 100 ns, or 100
    // seconds, per record. The first record of any two lists therefore has the same time, and so
    // has the second: to an import "own 1" and "card 1" are duplicates, whatever else they hold.
    for (std::uint64_t time = 130'000'000'000'000'000; TestRecord & record : records)
        record.createTime = FILETIME::FromCount(time -= 1'000'000'000);
    return records;
}

// Number 1 is the newest record, so it is also the first in the backup.
std::vector<TestRecord> Named(const std::string& prefix, int count) {
    std::vector<TestRecord> records;
    for (int number = 1; number <= count; ++number)
        records.push_back({.name = prefix + std::to_string(number)});
    return Dated(records);
}

TEST_F(Transfer, CarriesEveryRecordWithItsFilesToAnotherPhone) {
    // The first record fills every field, with a name from several scripts and a voice note that
    // has zero bytes in it; its length of 9 is given because the literal would otherwise end at
    // the first zero. The second leaves nearly everything out, and the third lies south and west,
    // where both numbers are negative.
    const auto records = Dated({
        {"Café 東京 🍜", VG_CATEGORY_DINING, "+49 89 1", "Marienplatz 1", std::string(511, 'n'), 48.137, 11.575, 48.1,
         11.6, PlainPhoto(RGB(200, 0, 0)), std::string("#!AMR\n\0\1\2", 9), 3},
        {.name = "Bare", .category = VG_CATEGORY_OTHERS},
        {.name = "South", .latitude = -33.9, .longitude = -70.6, .photo = PlainPhoto(RGB(0, 0, 200))},
    });
    ExportFromAnotherPhone(records);
    EXPECT_THAT(FilesOnCard(), ElementsAre("Viravudi.vdb"));

    Journal journal(WithCard());
    StartImport(journal);
    journal.Answer(IDS_IMPORT_DONE, IDOK);
    EXPECT_THAT(StoredRecords(), testing::UnorderedElementsAreArray(records));
}

TEST_F(Transfer, CarriesPlacesWhateverTheirFilesEndWithAndOfAnyDateToAnotherPhone) {
    // All favourites, so that each follows the one before it in the backup.
    const std::string photo = PlainPhoto(RGB(0, 120, 0)), voice("#!AMR\n\x3C\x55\x00\x01", 10);
    // Zeros and 0xFF bytes at the end of a file must come through as part of it, not be taken for
    // padding. The third photo is filled up to a multiple of 4096 bytes: one of 5000 would get
    // 3192 zeros and end at 8192.
    auto records = Dated({
        {.name = "Photo ending in zeros", .photo = photo + std::string(64, '\0')},
        {.name = "After it", .photo = photo, .voice = voice},
        {.name = "Silence at the end",
         .photo = photo + std::string(4096 - photo.size() % 4096, '\0'),
         .voice = voice + std::string(600, '\0')},
        {.name = "Old mill", .voice = voice + std::string(64, '\xFF')},
        {.name = "Last", .category = VG_CATEGORY_LEISURE},
    });
    // FILETIME counts from 1601, so a day in 1850 still has a valid time, though one far from
    // those that Dated gives.
    records[3].createTime = SystemTimeToFileTime({1850, 6, 0, 1, 12}).value();
    ExportFromAnotherPhone(records);

    Journal journal(WithCard());
    StartImport(journal);
    journal.Answer(IDS_IMPORT_DONE, IDOK);
    EXPECT_THAT(StoredRecords(), testing::UnorderedElementsAreArray(records));
}

TEST_F(Transfer, SaysWhatIsMissing) {
    {
        // In a block of its own, so that this journal is gone before the one with a card starts.
        Journal journal;
        journal.Do(IDM_EXPORT);
        journal.Answer(IDS_EXPORT_NO_CARD, IDOK);
        journal.Do(IDM_IMPORT);
        journal.Answer(IDS_IMPORT_NO_CARD, IDOK);
    }
    Journal journal(WithCard());
    journal.Do(IDM_IMPORT);
    journal.Answer(IDS_IMPORT_NO_FILE, IDOK, {kFileOnPhone});
    StartExport(journal);
    journal.Answer(IDS_EXPORT_NO_RECORDS, IDOK);
    // An export that finds no records leaves no temporary file either.
    EXPECT_THAT(FilesOnCard(), IsEmpty());
}

TEST_F(Transfer, RefusesToExportToAFullCard) {
    StoreRecords(NumberedRecords(1));
    // The one volume that has no free byte on every host.
    Journal journal({"--card", "/proc"});
    StartExport(journal);
    journal.Answer(IDS_EXPORT_NO_SPACE, IDOK);
    journal.Do(IDM_CATEGORY_BACK);
    journal.AwaitExit();
}

TEST_F(Transfer, ReplacesAnEarlierBackupOnlyWithACompleteOne) {
    WriteHostFile(file, kEarlierBackup);
    // The records need photos, as one of them is made unreadable below.
    StoreRecords(NumberedRecords(2, "a photo"));
    Journal journal(WithCard());

    StartExport(journal);
    journal.Answer(IDS_ASK_OVERWRITE, IDNO, {kFileOnPhone});
    AwaitIdle(journal);
    ExpectOnlyTheEarlierBackup();

    // The new file cannot be given its name.
    StartExport(journal);
    journal.AwaitMessage(IDS_ASK_OVERWRITE);
    // When the question appears, the new backup is already written under its temporary name.
    // Taking it away now makes the step after the answer fail, and the assertion makes sure that
    // it was there to take.
    ASSERT_TRUE(fs::remove(folder / "Viravudi~Tmp.vdb"));
    journal.Do(IDYES);
    journal.Answer(IDS_EXPORT_FAILED, IDOK);
    ExpectOnlyTheEarlierBackup();

    // A photo cannot be read.
    const fs::path photo = *fs::directory_iterator(HostPath(u"\\Application Data\\Velmo\\VelmoVestiga\\thumbnails"));
    fs::remove(photo);
    // A folder in the photo's place cannot be read by any user, whereas file permissions would not
    // stop a test that runs as root.
    fs::create_directory(photo);
    StartExport(journal);
    journal.Answer(IDS_ASK_OVERWRITE, IDYES);
    journal.Answer(IDS_EXPORT_FAILED, IDOK);
    ExpectOnlyTheEarlierBackup();

    // Now the photo is missing altogether, which does not stop the export as an unreadable one
    // does.
    fs::remove(photo);
    StartExport(journal);
    journal.Answer(IDS_ASK_OVERWRITE, IDYES);
    journal.Answer(IDS_EXPORT_DONE, IDOK);
    EXPECT_THAT(FilesOnCard(), ElementsAre("Viravudi.vdb"));
    EXPECT_NE(ReadHostFile(file), kEarlierBackup);
}

TEST_F(Transfer, KeepsTheEarlierBackupWhenTheCardFillsUp) {
    // Two photos of 1 MiB each make up nearly the whole file, so three quarters of its size ends
    // inside the second record.
    StoreRecords(NumberedRecords(2, std::string(1 << 20, 'p')));
    Journal journal(WithCard());
    StartExport(journal);
    journal.Answer(IDS_EXPORT_DONE, IDOK);
    journal.Do(IDM_CATEGORY_BACK);
    journal.AwaitExit();
    // The first export had room enough, so its size is what a complete backup needs. The limits
    // below are derived from it, before the marker text takes the file's place.
    const auto size = fs::file_size(file);
    WriteHostFile(file, kEarlierBackup);

    // Within a record, and within the count that finishes the file.
    for (const auto room : {size * 3 / 4, size - 1}) {
        // A write past the file size limit raises SIGXFSZ, which would end the journal. The shell
        // ignores the signal, and exec passes that on, so the write fails with an error instead.
        // The three arguments arrive as $0, $1 and $2: the limit, the program and the log to which
        // its output is appended.
        Command cramped({"sh", "-c", R"(trap '' XFSZ; exec prlimit --fsize="$0" "$1" 2>>"$2")", std::to_string(room),
                         SystemProgram("VelmoVestiga"), host::Root() / "debug.log"});
        // The process of this Journal has ended; from here on the object drives the one that the
        // shell started.
        journal.AwaitScreen("CategoryView");
        StartExport(journal);
        journal.Answer(IDS_ASK_OVERWRITE, IDYES);
        journal.Answer(IDS_EXPORT_FAILED, IDOK);
        journal.Do(IDM_CATEGORY_BACK);
        journal.AwaitExit();
        EXPECT_EQ(cramped.Wait().exitCode, 0);
        ExpectOnlyTheEarlierBackup();
    }
}

TEST_F(Transfer, PausesInTheBackgroundAndUnderTheQuestionThatCancelsIt) {
    WriteHostFile(file, kEarlierBackup);
    StoreRecords(NumberedRecords(199));
    // At the normal speed, 199 records take long enough for the steps below to find the export
    // still running.
    host::SetClockSpeed(1);
    Journal journal(WithCard());
    StartExport(journal);
    journal.Answer(IDS_ASK_OVERWRITE, IDYES);
    journal.AwaitLog("DoExport 2 / 199");
    journal.Shoot("export");

    journal.TapAt(kMinimiseButton);
    journal.AwaitLog(": Pause\n");
    // The second start brings the window back, upon which the export goes on. Its task to show a
    // list is dropped, as the last expectation checks.
    Journal::StartAgain({"-task:view_list"});
    journal.AwaitLog("Process Pause Request Count: 0");

    journal.Do(IDM_CANCEL);
    journal.AwaitMessage(IDS_ASK_CANCEL_EXPORT);
    journal.AwaitLog(": Pause\n");
    journal.Do(IDNO);
    // The size is taken after the No, so a temporary file that grows beyond it shows that the
    // export has gone on.
    const auto written = fs::file_size(folder / "Viravudi~Tmp.vdb");
    EXPECT_TRUE(WaitUntil([&] { return fs::file_size(folder / "Viravudi~Tmp.vdb") > written; }));

    journal.Do(IDM_CANCEL);
    journal.Answer(IDS_ASK_CANCEL_EXPORT, IDYES);
    AwaitIdle(journal);
    ExpectOnlyTheEarlierBackup();
    EXPECT_FALSE(journal.HasLogged("ListView")) << "a second start only brings the window back";
}

TEST_F(Transfer, KeepsWhatWasImportedBeforeACancel) {
    // Fast while the card is filled, then at normal speed, so that the cancel comes while the
    // import is still running.
    host::SetClockSpeed(100);
    ExportFromAnotherPhone(Named("card ", 199));
    host::SetClockSpeed(1);
    Journal journal(WithCard());
    StartImport(journal);
    journal.AwaitLog("DoImport 2 / 199");
    journal.Do(IDM_CANCEL);
    journal.Answer(IDS_ASK_CANCEL_IMPORT, IDYES);
    AwaitIdle(journal);
    // What had come in before the cancel stays, and the rest never arrives.
    EXPECT_THAT(StoredNames(), testing::AllOf(testing::Contains("card 2"), testing::SizeIs(testing::Lt(199u))));
}

TEST_F(Transfer, FollowsEachAnswerAboutADuplicate) {
    constexpr int kAll = IDC_DUPLICATE_APPLY_TO_ALL, kReplace = IDC_DUPLICATE_REPLACE, kLeave = IDC_DUPLICATE_LEAVE;
    // One inner list holds the buttons pressed for one question. "own 1" to "own 3" share their
    // times with "card 1" to "card 3", while "card 4" has no counterpart and comes in without a
    // question. The names are listed from the oldest on. In the first case 1 is replaced, 2 left
    // and 3 replaced, which gives card 4, card 3, own 2, card 1. After kAll no further question
    // comes, and a cancel keeps what was replaced before it but brings in nothing more.
    const struct {
        std::vector<std::vector<int>> answers;
        bool finishes;
        std::vector<std::string> names;
    } cases[] = {
        {{{kReplace}, {kLeave}, {kReplace}}, true, {"card 4", "card 3", "own 2", "card 1"}},
        {{{kLeave}, {kAll, kReplace}}, true, {"card 4", "card 3", "card 2", "own 1"}},
        {{{kAll, kLeave}}, true, {"card 4", "own 3", "own 2", "own 1"}},
        {{{kReplace}, {IDC_DUPLICATE_CANCEL}}, false, {"own 3", "own 2", "card 1"}},
    };
    ExportFromAnotherPhone(Named("card ", 4));
    Journal journal(WithCard());
    for (const auto& [answers, finishes, names] : cases) {
        StoreRecords(Named("own ", 3));
        StartImport(journal);
        for (int number = 1; const auto& buttons : answers) {
            // The newest record comes first in the backup, so the question with this number is
            // about the record with this number.
            journal.AwaitMessage(IDS_DUPLICATE, {"own " + std::to_string(number++)});
            journal.Shoot("duplicate");
            for (const int button : buttons)
                journal.Do(button);
        }
        if (finishes)
            journal.Answer(IDS_IMPORT_DONE, IDOK);

        journal.Do(IDM_DELETE_ALL);
        journal.AwaitMessage(IDS_ASK_DELETE_ALL);
        // Read while the question is open: by then the import is over, as the menu works again,
        // and nothing has been deleted yet. The Yes then empties the store for the next case.
        EXPECT_EQ(StoredNames(), names);
        journal.Do(IDYES);
        AwaitIdle(journal);
    }
}

TEST_F(Transfer, ImportsNothingFromAFileThatDoesNotFit) {
    ExportFromAnotherPhone(Named("card ", 3));
    // With the three on the card this makes 501, one more than the 500 that fit. The import is
    // refused as a whole, so not even the two that have room come in.
    StoreRecords(NumberedRecords(498));
    Journal journal(WithCard());
    StartImport(journal);
    journal.Answer(IDS_IMPORT_TOO_MANY, IDOK, {"500", "498", "3"});
    EXPECT_EQ(StoredNames().size(), 498u);
}

TEST_F(Transfer, GivesBackEveryPlaceThatADamagedBackupHoldsWholeAndSaysSo) {
    // The first place has a large photo, so that the bytes of a cut file could hold many counted places. Each has a
    // voice note of two frames that hold no sound.
    auto records = Named("card ", 5);
    records[0].photo = std::string(100 << 10, 'p');
    for (TestRecord& record : records | std::views::drop(1))
        record.photo = PlainPhoto(RGB(0, 100, 0));
    for (TestRecord& record : records)
        record.voice = "#!AMR\n\x7C\x7C";
    ExportFromAnotherPhone(records);
    // Every case below is cut or patched from this complete backup.
    const std::string whole = ReadHostFile(file);
    // The last name in the file is that of the last place's voice note.
    const std::u16string temporary = u"\\Temp\\";
    // Searches the bytes of the UTF-16 text, so the name is found at an odd offset too.
    const std::size_t lastVoiceName = whole.rfind(
        std::string_view(reinterpret_cast<const char*>(temporary.data()), temporary.size() * sizeof(WCHAR)));
    ASSERT_NE(lastVoiceName, whole.npos);

    // A place's numbers and the count of its name stand before the name; the newest is exported first.
    constexpr std::size_t kBeforeName = 60;
    std::vector<std::size_t> starts;
    for (int number = 1; number <= 5; ++number) {
        const std::u16string name = Format(u"card %d", number);
        const std::size_t at =
            whole.find(std::string_view(reinterpret_cast<const char*>(name.data()), name.size() * sizeof(WCHAR)));
        ASSERT_NE(at, whole.npos);
        starts.push_back(at - kBeforeName);
    }
    // A place ends where the next one starts; the last one ends four bytes before the end of the
    // file, where the count of places stands.
    const auto end = [&](std::size_t place) { return place + 1 < starts.size() ? starts[place + 1] : whole.size() - 4; };
    // Replaces bytes without moving any, so the places before and after the damage stay where they
    // were.
    const auto overwritten = [&](std::size_t at, const std::string& bytes) {
        return whole.substr(0, at) + bytes + whole.substr(at + bytes.size());
    };
    const auto count = [](DWORD number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
    const auto cards = [](int number) {
        std::vector<std::string> names;
        for (int card = 1; card <= number; ++card)
            names.push_back("card " + std::to_string(card));
        return names;
    };
    // Places before the damage come in, and the message gives their number: starts[2] is where the
    // third place begins, so damage there leaves "2" and cards(2). If not even the first is whole,
    // the file is called damaged and nothing comes in. Where the count alone is wrong or missing,
    // or bytes follow it, all five come in, yet the message still tells of the damage. The file of
    // no places keeps the first eight bytes and a count of 0, which is no damage.
    const struct {
        const char* damage;
        std::string contents;
        TextId message;
        std::vector<std::string> arguments;
        std::vector<std::string> names;
    } cases[] = {
        {"empty", "", IDS_IMPORT_DAMAGED, {}, {}},
        {"of another kind", "no" + whole, IDS_IMPORT_DAMAGED, {}, {}},
        {"cut within the first place", whole.substr(0, starts[0] + 100), IDS_IMPORT_DAMAGED, {}, {}},
        {"cut where the first place ends", whole.substr(0, end(0)), IDS_IMPORT_STOPPED_DAMAGED, {"1"}, cards(1)},
        {"cut within the second place", whole.substr(0, starts[1] + 1000), IDS_IMPORT_STOPPED_DAMAGED, {"1"}, cards(1)},
        {"cut where its last four bytes read 700", whole.substr(0, starts[1] + 1000) + count(700),
         IDS_IMPORT_STOPPED_DAMAGED, {"1"}, cards(1)},
        {"cut where the last place ends", whole.substr(0, end(4)), IDS_IMPORT_STOPPED_DAMAGED, {"5"}, cards(5)},
        {"cut within the count", whole.substr(0, whole.size() - 1), IDS_IMPORT_STOPPED_DAMAGED, {"5"}, cards(5)},
        {"padded with zeros", whole + std::string(4096 - whole.size() % 4096, '\0'), IDS_IMPORT_STOPPED_DAMAGED,
         {"5"}, cards(5)},
        {"with 100 bytes after it", whole + std::string(100, 'x'), IDS_IMPORT_STOPPED_DAMAGED, {"5"}, cards(5)},
        {"with a count that falls short", whole.substr(0, whole.size() - 4) + count(1), IDS_IMPORT_STOPPED_DAMAGED,
         {"5"}, cards(5)},
        {"with a category of 77", overwritten(starts[2], count(77)), IDS_IMPORT_STOPPED_DAMAGED, {"2"}, cards(2)},
        {"with zeros over a place", overwritten(starts[2], std::string(end(2) - starts[2], '\0')),
         IDS_IMPORT_STOPPED_DAMAGED, {"2"}, cards(2)},
        {"with a block of erased flash from five bytes into the fifth place on",
         overwritten(starts[4] + 5, std::string(std::min<std::size_t>(4096, end(4) - starts[4] - 5), '\xFF')),
         IDS_IMPORT_STOPPED_DAMAGED, {"4"}, cards(4)},
        {"of no places", whole.substr(0, sizeof(double)) + count(0), IDS_IMPORT_EMPTY, {}, {}},
        {"with the last place's voice-note name beginning with a 0", overwritten(lastVoiceName, std::string(2, '\0')),
         IDS_IMPORT_STOPPED_DAMAGED, {"4"}, cards(4)},
    };
    Journal journal(WithCard());
    for (const auto& [damage, contents, message, arguments, names] : cases) {
        SCOPED_TRACE(damage);
        WriteHostFile(file, contents);
        StartImport(journal);
        journal.AwaitMessage(message, arguments);
        journal.Shoot(message == IDS_IMPORT_STOPPED_DAMAGED ? "import-stopped-damaged"
                      : message == IDS_IMPORT_EMPTY         ? "import-empty"
                                                            : "import-damaged");
        journal.Do(IDOK);
        AwaitIdle(journal);
        std::vector<std::string> stored = StoredNames();
        // The store lists the oldest first, which is card 5. With one digit to a number, sorting
        // by text gives the order of cards().
        std::ranges::sort(stored);
        EXPECT_EQ(stored, names);
        // The same places come again in the next case, and any still stored would bring up the
        // question about duplicates.
        journal.Do(IDM_DELETE_ALL);
        journal.Answer(IDS_ASK_DELETE_ALL, IDYES);
    }

    // What cannot be read at all is not called damaged.
    fs::remove(file);
    fs::create_directory(file);
    StartImport(journal);
    journal.AwaitMessage(IDS_IMPORT_NOT_BEGUN);
    journal.Shoot("import-not-begun");
    journal.Do(IDOK);
}

TEST_F(Transfer, SaysWhyAnImportStoppedAndKeepsWhatCameIn) {
    constexpr std::size_t kPhotoSize = 2 << 20;
    ExportFromAnotherPhone(Dated({{.name = "card 1"}, {.name = "card 2", .photo = std::string(kPhotoSize, 'p')}}));
    // Also clears the store and ends the running process, so that the second half begins with no
    // records and no journal.
    const auto expectOnlyTheFirst = [&](Journal& journal) {
        AwaitIdle(journal);
        EXPECT_EQ(StoredNames(), std::vector<std::string>{"card 1"});
        journal.Do(IDM_DELETE_ALL);
        journal.Answer(IDS_ASK_DELETE_ALL, IDYES);
        journal.Do(IDM_CATEGORY_BACK);
        journal.AwaitExit();
    };

    // A folder stands where the photo would be unpacked.
    const std::string backup = ReadHostFile(file);
    // Copied into 16-bit units to search for text. This finds names at even offsets only, and an
    // odd last byte is dropped.
    std::u16string units(backup.size() / sizeof(WCHAR), u'\0');
    std::memcpy(units.data(), backup.data(), units.size() * sizeof(WCHAR));
    const std::size_t name = units.find(u"_Thumb.");
    ASSERT_NE(name, units.npos);
    // The path in the backup runs from the last "\Temp\" before "_Thumb." to the zero that ends
    // it.
    const std::size_t start = units.rfind(u"\\Temp\\", name), end = units.find(u'\0', name);
    const fs::path unpacked = HostPath(std::u16string_view(units).substr(start, end - start));
    // With a folder of the photo's exact name there, no file can be created under it, though the
    // disk has room.
    fs::create_directories(unpacked);
    Journal journal(WithCard());
    StartImport(journal);
    journal.AwaitMessage(IDS_IMPORT_STOPPED, {"1"});
    journal.Shoot("import-stopped");
    journal.Do(IDOK);
    expectOnlyTheFirst(journal);
    // Out of the way again, so that the size limit is the one thing that can stop the next import.
    fs::remove(unpacked);

    // No file of the journal may grow to the size of the photo.
    Command cramped({"sh", "-c", R"(trap '' XFSZ; exec prlimit --fsize="$0" "$1" 2>>"$2")",
                     std::to_string(kPhotoSize / 2), SystemProgram("VelmoVestiga"), host::Root() / "debug.log"});
    // The limit is 1 MiB and the photo has 2 MiB, so unpacking it fails partway. This is reported
    // as a lack of space, unlike the folder above.
    journal.AwaitScreen("CategoryView");
    StartImport(journal);
    journal.AwaitMessage(IDS_IMPORT_STOPPED_FULL, {"1"});
    journal.Shoot("import-stopped-full");
    journal.Do(IDOK);
    expectOnlyTheFirst(journal);
    EXPECT_EQ(cramped.Wait().exitCode, 0);
}

}  // namespace
