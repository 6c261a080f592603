/*
 * Takes the changes a user can make to the store or its backup, brings each to the point just
 * before its first write and stops there. The Operation that comes back tells which commands are
 * still to be sent, which log texts mean success or failure, and which records must then be
 * stored. The table at the end pairs each preparing function with the journal arguments that open
 * the screen it starts from. SetUpStoreAndBackup has to run first: Import answers with the records
 * it remembers, and Export expects a backup to be on the card already.
 */
#include "tests/soak/Operations.h"

#include "app/TempFiles.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Format.h"

namespace fs = std::filesystem;

namespace {

constexpr WCHAR kBackupCopy[] = u"\\Seed\\backup.vdb";
// The store gets days 1 to 4 and the backup days 3 to 6. Days 3 and 4 are in both, so an import
// meets two duplicates and brings two new records.
constexpr int kStored = 4, kFirstInBackup = 3, kLastInBackup = 6;

/// What the backup of SetUpStoreAndBackup holds, in its order.
std::vector<TestRecord> g_backedUp;

/// Long enough to take several writes, and like no other file.
std::string UniquePhoto(Dice& dice) {
    // The picture is made once per process. The random tail alone makes each photo differ, and it
    // comes from the dice, so a seed repeats it.
    static const std::string picture = PlainPhoto(RGB(200, 30, 30));
    return picture + dice.Bytes(90'000);
}

// The day goes into both the name and the create time. Two calls with overlapping ranges thus give
// records of equal create time but different contents, which is what makes duplicates. The range
// must stay within the days of March. Odd days get a voice note: of 3 to 6, these are 3 and 5.
std::vector<TestRecord> MakeRecords(Dice& dice, const std::string& name, int first, int last) {
    std::vector<TestRecord> records;
    for (int day = first; day <= last; ++day) {
        records.push_back({.name = name + std::to_string(day),
                           .note = "note " + std::to_string(dice.Roll(0, 9999)),
                           .photo = UniquePhoto(dice),
                           .voice = day % 2 ? "#!AMR\n" + dice.Bytes(20'000) : "",
                           .rating = 0,
                           .createTime = SystemTimeToFileTime({2009, 3, 0, WORD(day)}).value()});
    }
    return records;
}

// Goes on one character after each find, so overlapping finds count too.
std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

void EmptyStore(CVestigaMgr& store) {
    EXPECT_TRUE(store.Init());
    EXPECT_EQ(store.DeleteAllItems(), VG_OK);
}

Operation Insert(RecordScreens& journal, Dice&) {
    journal.TakePhoto();
    journal.AwaitLog(": Vestiga ");
    // The last match is the newest record. Adding 2 skips the colon and space, and the length is
    // 11 characters, so this relies on a number of three digits.
    const std::string log = journal.Log(), name = log.substr(log.rfind(": Vestiga ") + 2, sizeof "Vestiga 001" - 1);
    journal.Key("back");
    journal.Do(IDM_POSTCARD_DONE);
    journal.AwaitMessage(IDS_ASK_SAVE_WITHOUT_POSITION);
    // The question about the missing position is still open here. IDYES answers it and so starts
    // the save. The photo is read before that, from the temporary file.
    return {.records = {{.name = name, .photo = ReadPhoneFile(kTempPhotoPath)}},
            .commands = {IDYES},
            .success = "PostcardView is popped",
            .failure = "Message: Your changes could not be saved."};
}

// The journal was started on record index 0 of its sorted list, and the first of StoredRecords()
// is taken to be the same record. The two orders must agree, or the wrong record is expected to
// change. The create time stays as it was.
Operation Update(RecordScreens& journal, Dice& dice) {
    WritePhoneFile(u"\\My Documents\\My Pictures\\picture.jpg", UniquePhoto(dice));
    journal.OpenEditor();
    journal.PickNewestPicture();
    journal.AwaitLog("New Photo");
    journal.EnterBox(RecordScreens::kName);
    journal.Type(" changed");

    TestRecord record = StoredRecords().front();
    record.name += " changed";
    record.photo = ReadPhoneFile(kTempPhotoPath);
    return {.records = {record},
            .commands = {IDM_EDIT_DONE},
            .success = "EditView is popped",
            .failure = "Message: Your changes could not be saved."};
}

Operation Import(RecordScreens& journal, Dice&) {
    journal.Do(IDM_IMPORT);
    journal.AwaitMessage(IDS_ASK_IMPORT);
    // The two commands after IDYES answer the first duplicate for all of them, so every record of
    // the backup ends up stored, in place of the store's own version where there is one.
    return {.records = g_backedUp,
            .commands = {IDYES, IDC_DUPLICATE_APPLY_TO_ALL, IDC_DUPLICATE_REPLACE},
            .success = "Message: The import is done.",
            .failure = "CategoryView::CancelImport",
            // Each step after the first begins when the percentage has counted a record.
            .confirmed = [](const std::string& output) {
                // Counts up to the first number that is missing: with "DoImport 1 /" and "DoImport
                // 2 /" in the output it gives 2. The slash keeps 1 from matching 10.
                std::size_t count = 0;
                while (output.find("DoImport " + std::to_string(count + 1) + " /") != output.npos)
                    ++count;
                return count;
            }};
}

Operation Export(RecordScreens& journal, Dice&) {
    journal.Do(IDM_EXPORT);
    journal.Answer(IDS_ASK_EXPORT, IDYES);
    journal.AwaitMessage(IDS_ASK_OVERWRITE);
    // No records are listed, since an export leaves the store as it is.
    return {.commands = {IDYES},
            .success = "Message: Your places are saved",
            .failure = "Message: The export failed.",
            .writesBackup = true};
}

// Days 11 to 13 lie beyond those of SetUpStoreAndBackup, so no create time meets a stored one.
// There are no commands, because starting the program is the whole operation.
Operation RunImporter(RecordScreens& journal, Dice& dice) {
    constexpr int kFirstDay = 11;
    const std::vector<TestRecord> records = MakeRecords(dice, "imported ", kFirstDay, kFirstDay + 2);
    std::u16string text = u"\uFEFF";
    // The day advances in the last Format of the body, so the file names and the date of one pass
    // agree. It must keep step with MakeRecords, which counts from the same first day.
    for (int day = kFirstDay; const TestRecord& record : records) {
        const std::u16string photo = Format(u"\\Seed\\%d.jpg", day), voice = Format(u"\\Seed\\%d.amr", day);
        WritePhoneFile(photo, record.photo);
        WritePhoneFile(voice, record.voice);
        text += Format(u"<Record>\r\nName:=%s\r\nNotes:=%s\r\nPhoto:=%s\r\nAudio stream:=%s\r\n", record.name,
                       record.note, photo, record.voice.empty() ? u"" : voice);
        text += Format(u"Date/Time:=2009/3/%d 0:0:0\r\n", day++);
    }
    WritePhoneFile(kImporterInput, {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR)});
    journal.AwaitScreen("ListView");

    // After a failure it goes on, so only the successes before that one can be told by their number.
    const std::string failure = "insert item failed.";
    return {.records = records,
            .success = "_tmain: Finished",
            .failure = failure,
            .confirmed = [failure](const std::string& output) {
                // Without a failure, find gives npos and substr keeps the whole output. With two
                // successes, a failure and another success, the answer is 2.
                return Occurrences(output.substr(0, output.find(failure)), "insert item succeed.");
            }};
}

}  // namespace

const std::vector<OperationKind> kOperationKinds = {
    {"insert", {"-task:create_record", "-category:0"}, Insert},
    {"update", {"-task:view_detail", "-category:5", "-sort_method:2", "-record_index:0"}, Update},
    {"import", {"-task:view_list_category"}, Import},
    {"export", {"-task:view_list_category"}, Export},
    {"importer", {"-task:view_list"}, RunImporter},
};

fs::path CardFolder() {
    return ScratchPath("card");
}

fs::path BackupFile() {
    return CardFolder() / "Viravudi/Viravudi.vdb";
}

void BackUpStore() {
    CVestigaMgr store;
    EXPECT_TRUE(store.Init());
    // Import's count stands for the first so many of g_backedUp, which runs from the earliest day
    // on. The backup must therefore be in that order too.
    store.SetSortOrder(VG_SORT_OLDEST_FIRST);
    for (int index = 0, count = store.BeginExport(u"\\", kBackupCopy); index < count; ++index)
        store.AppendExportRecord(index);
    EXPECT_EQ(store.EndExport(), VG_OK);
    WriteHostFile(BackupFile(), ReadPhoneFile(kBackupCopy));
}

void SetUpStoreAndBackup(Dice& dice) {
    CVestigaMgr store;
    EmptyStore(store);
    g_backedUp = MakeRecords(dice, "card ", kFirstInBackup, kLastInBackup);
    StoreRecords(g_backedUp);
    BackUpStore();
    // The card's versions had to pass through the store to be exported. They go before the store
    // gets its own.
    EmptyStore(store);
    StoreRecords(MakeRecords(dice, "own ", 1, kStored));
}

std::optional<std::vector<TestRecord>> RecordsInBackup() {
    CVestigaMgr store;
    EmptyStore(store);
    WritePhoneFile(kBackupCopy, ReadHostFile(BackupFile()));
    int allowed = 0;
    DWORD duplicate = 0;
    for (int index = 0, count = store.BeginImport(kBackupCopy, allowed); index < count; ++index) {
        if (store.FetchImportRecord(index, duplicate) != VG_OK)
            return std::nullopt;
    }
    // The places of a damaged backup come in too: only a whole one counts.
    const bool whole = store.GetImportFault() == CVestigaMgr::ImportFault::None;
    // EndImport stands first in the condition, so it is called for a damaged backup as well. The
    // records are read only after it has succeeded.
    return store.EndImport() == VG_OK && whole ? std::optional(StoredRecords()) : std::nullopt;
}
