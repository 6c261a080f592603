#include <climits>
#include <cmath>
#include <fstream>
#include <functional>

#include "engine/tests/StoreFixture.h"

namespace {

using namespace std::string_literals;
using Fault = CVestigaMgr::ImportFault;

constexpr std::u16string_view kFile = u"\\transfer.vdb";
const std::string kHeader = "\0\0\0\0\0\0\xF0\x3F"s;

std::string Bytes(auto number) {
    return {reinterpret_cast<const char*>(&number), sizeof number};
}

std::string Text(std::u16string_view text) {
    std::string bytes = Bytes(DWORD(text.empty() ? 0 : text.size() + 1));
    for (const WCHAR unit : text)
        bytes += Bytes(unit);
    return text.empty() ? bytes : bytes + Bytes(u'\0');
}

std::string Embedded(std::u16string_view name, const std::string& content) {
    return Text(name) + Bytes(DWORD(content.size())) + content;
}

const std::string kNoFile = Text(u"");

std::string Numbers(std::uint64_t time, double latitude = 48.5, double cellLongitude = -11.25) {
    return Bytes(2) + Bytes(time) + Bytes(std::uint64_t{77}) + Bytes(4) + Bytes(latitude) + Bytes(11.5) +
           Bytes(-48.25) + Bytes(cellLongitude);
}

std::string Record(std::u16string_view name, std::uint64_t time, const std::string& photo = kNoFile,
                   const std::string& voice = kNoFile) {
    return Numbers(time) + Text(name) + Text(u"123") + Text(u"") + Text(u"note") + photo + voice;
}

std::string TransferFile(const std::string& records, DWORD count) {
    return kHeader + records + Bytes(count);
}

auto EveryField(const CVestigaItem& item) {
    return std::tuple(item.GetCategory(), item.GetCreateTime()->Count(), item.GetModifyTime()->Count(),
                      item.GetRating(), item.GetGeoNS(), item.GetGeoEW(), item.GetCLLGeoNS(), item.GetCLLGeoEW(),
                      std::u16string(item.GetName()), std::u16string(item.GetPhone()),
                      std::u16string(item.GetAddress()), std::u16string(item.GetNote()), Summary(item),
                      *item.GetThumbnailPath() != 0, *item.GetVoicePath() != 0);
}

class Transfer : public StoreTest {
protected:
    void TearDown() override { EXPECT_EQ(FilesIn({kTemporaryFolder, kDataFolder}), Texts{"velmovestiga.vol"}); }

    int Begin(const std::string& bytes) {
        WritePhoneFile(kFile, bytes);
        return manager.BeginImport(kFile, allowed);
    }

    VGRet Fetch(int index) { return manager.FetchImportRecord(index, uid); }

    /// Stops at the first record that is not inserted.
    std::vector<VGRet> Import(const std::string& bytes) {
        std::vector<VGRet> results;
        const int count = begun = Begin(bytes);
        while (std::ssize(results) < count && (results.empty() || results.back() == VG_OK))
            results.push_back(Fetch(static_cast<int>(results.size())));
        manager.EndImport();
        return results;
    }

    std::string Export() {
        const int count = manager.BeginExport(u"\\", kFile);
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(manager.AppendExportRecord(index), VG_OK);
        EXPECT_EQ(manager.AppendExportRecord(count), VG_FAIL);
        EXPECT_EQ(manager.EndExport(), VG_OK);
        return ReadPhoneFile(kFile);
    }

    int allowed = -1;
    DWORD uid = 0;
    int begun = 0;  ///< what the latest Import began with
};

TEST_F(Transfer, GivesBackEveryFieldAndFile) {
    std::string binary;
    for (int index = 0; index < 5000; ++index)
        binary += static_cast<char>(index * 7);
    const auto large = FileHolding(binary), oneChunk = FileHolding(binary.substr(0, 1024)), empty = FileHolding("");
    const std::u16string halfAPair{0xD83C, u'x'}, longNote(5000, u'語');
    std::vector<CVestigaItem> items = {
        {0,
         {VG_CATEGORY_DINING,
          {1, 2},
          {3, 4},
          0xFFFFFFFF,
          -33.856784,
          151.215297,
          0.1,
          -1e-300,
          u"🍜 𠮷野家",
          u"+81 3",
          u"a\r\nb",
          longNote.c_str(),
          large.c_str(),
          oneChunk.c_str()}},
        {0,
         {VG_CATEGORY(6),
          {5, 6},
          {},
          0,
          0,
          0,
          0,
          0,
          u"\uFEFFmark",
          u"\uFFFEswapped",
          halfAPair.c_str(),
          u"007",
          empty.c_str()}},
        {0, {.createTime{7, 8}}},
    };
    for (CVestigaItem item : items)
        ASSERT_EQ(manager.insertItem(&item, false, true), VG_OK);
    manager.SetCategory(VG_CATEGORY_LEISURE);
    const std::string file = Export();
    EXPECT_EQ(manager.GetCategory(), VG_CATEGORY_LEISURE);
    EXPECT_EQ(manager.GetCount(), 0);

    manager.DeleteAllItems();
    EXPECT_EQ(Import(file), std::vector(3, VG_OK));
    ASSERT_EQ(Stored().size(), items.size());
    for (int index = 0; index < manager.GetCount(); ++index)
        EXPECT_EQ(EveryField(*manager.GetItem(index)), EveryField(items[index]));
}

TEST_F(Transfer, ReadsAndWritesTheFormatByteForByte) {
    const std::u16string photoName = u"\\Temp\\20090102030405_Thumb.jpg";
    const std::string file = TransferFile(Record(u"🍜", 0x0102030405060708, Embedded(photoName, "photo")), 1);
    ASSERT_EQ(Import(file), std::vector{VG_OK});
    ASSERT_EQ(Stored(), Texts{"🍜|photo|"});
    EXPECT_EQ(EveryField(*manager.GetItem(0)),
              std::tuple(VG_CATEGORY_DINING, 0x0102030405060708u, 77u, 4u, 48.5, 11.5, -48.25, -11.25, u"🍜"s, u"123"s,
                         u""s, u"note"s, "🍜|photo|"s, true, false));

    std::string written = Export();
    const std::size_t stamp = file.find(
                          "2\0"
                          "0\0"
                          "0\0"
                          "9\0"s),
                      stampSize = 14 * sizeof(WCHAR);
    EXPECT_EQ(written.replace(stamp, stampSize, file, stamp, stampSize), file);
}

TEST_F(Transfer, KeepsOtherChangesOutWhileItRuns) {
    EXPECT_EQ(manager.BeginExport(u"\\", kFile), 0);
    EXPECT_FALSE(GetFileAttributesW(kFile));
    CVestigaItem item = *manager.GetItemByUID(Insert({u"a", 1}));
    const auto expectBusy = [&] {
        EXPECT_THAT((std::vector{manager.InsertItem(&item), manager.UpdateItem(&item), manager.DeletItem(0),
                                 manager.DeleteAllItems(), manager.SetSortOrder(0)}),
                    testing::Each(VG_BUSY));
        EXPECT_EQ(manager.GetItem(0), nullptr);
        EXPECT_EQ(manager.GetItemByUID(item.GetUID()), nullptr);
        EXPECT_EQ(manager.BeginExport(u"\\", u"\\other"), -1);
        EXPECT_EQ(manager.BeginImport(kFile, allowed), -1);
    };

    ASSERT_EQ(manager.BeginExport(u"\\", kFile), 1);
    expectBusy();
    EXPECT_EQ(manager.GetItemByUIDInDatabase(item.GetUID(), &item), VG_FAIL);
    EXPECT_EQ(manager.EndImport(), VG_FAIL);
    EXPECT_EQ(manager.CancelExport(), VG_OK);
    EXPECT_FALSE(GetFileAttributesW(kFile));

    ASSERT_EQ(Begin(Export()), 1);
    expectBusy();
    EXPECT_EQ(manager.GetItemByUIDInDatabase(item.GetUID(), &item), VG_OK);
    EXPECT_EQ(manager.CancelImport(), VG_OK);
    EXPECT_EQ(Stored(), Texts{"a||"});
}

TEST_F(Transfer, NeverCallsAnExportWithAFailedRecordComplete) {
    const auto photo = HostPath(manager.GetItemByUID(Insert({u"a", 1, "photo"}))->GetThumbnailPath());
    std::filesystem::remove(photo);
    std::filesystem::create_directory(photo);
    EXPECT_EQ(manager.BeginExport(u"\\", u"\\no such folder\\file"), -1);
    ASSERT_EQ(manager.BeginExport(u"\\", kFile), 1);
    EXPECT_EQ(manager.AppendExportRecord(0), VG_FAIL);
    EXPECT_EQ(manager.EndExport(), VG_FAIL);
}

TEST_F(Transfer, ReplacesADuplicateOnlyOnRequestAndWithItsOwnFiles) {
    Insert({u"left", 1, "left photo"});
    const UINT stored = Insert({u"old", 2, "old photo", "old voice"});
    const auto photo = [](const char* content) { return Embedded(u"\\Temp\\same.jpg", content); };
    ASSERT_EQ(
        Begin(TransferFile(
            Record(u"unwanted", 1, photo("1")) + Record(u"new", 2, photo("2")) + Record(u"third", 3, photo("3")), 3)),
        3);
    EXPECT_EQ(manager.CommitImportRecord(0), VG_FAIL);
    EXPECT_EQ(Fetch(0), VG_ALREADY_EXIST);
    EXPECT_EQ(Fetch(1), VG_ALREADY_EXIST);
    EXPECT_EQ(uid, stored);
    EXPECT_EQ(Fetch(2), VG_OK);
    EXPECT_EQ(manager.CommitImportRecord(0), VG_FAIL);
    EXPECT_EQ(manager.CommitImportRecord(1), VG_OK);
    EXPECT_EQ(manager.CommitImportRecord(1), VG_FAIL);
    EXPECT_EQ(manager.EndImport(), VG_OK);
    EXPECT_EQ(Stored(), (Texts{"left|left photo|", "new|2|", "third|3|"}));
    EXPECT_EQ(AttachedFiles().size(), 3u);
}

TEST_F(Transfer, CountsOnlyNewRecordsAgainstTheLimit) {
    Fill(498);
    Insert({u"old", 1});
    ASSERT_EQ(Begin(TransferFile(Record(u"new", 1) + Record(u"last", 2) + Record(u"extra", 3), 3)), 3);
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(Fetch(0), VG_ALREADY_EXIST);
    EXPECT_EQ(manager.CommitImportRecord(0), VG_OK);
    EXPECT_EQ(Fetch(1), VG_OK);
    EXPECT_EQ(Fetch(2), VG_LIMIT_REACHED);
    manager.EndImport();
    EXPECT_EQ(manager.getTotalRecordCount(), 500);
}

TEST_F(Transfer, RefusesWhatIsNoTransferFileAsDamaged) {
    const struct {
        std::string bytes;
        int result;
        Fault fault;
    } cases[] = {
        {"", -1, Fault::DamagedFile},
        {kHeader, -1, Fault::DamagedFile},
        {kHeader + Bytes(0), 0, Fault::None},
        {Bytes(2.0) + Record(u"a", 1) + Bytes(1), -1, Fault::DamagedFile},
        {TransferFile(Record(u"a", 1), 0), -1, Fault::DamagedFile},
        // Counts that no such number of bytes can hold, however much room there is.
        {TransferFile("", 1), -1, Fault::DamagedFile},
        {TransferFile(std::string(79, '\0'), 1), -1, Fault::DamagedFile},
        {TransferFile(std::string(80, '\0'), 1), 1, Fault::None},  // the smallest record
        {TransferFile(Record(u"a", 1) + Record(u"b", 2), 0x40000000), -1, Fault::DamagedFile},
        {TransferFile("", 0xFFFFFFFF), -1, Fault::DamagedFile},
    };
    for (const auto& [bytes, result, fault] : cases) {
        EXPECT_EQ(Begin(bytes), result) << testing::PrintToString(bytes);
        EXPECT_EQ(manager.GetImportFault(), fault);
        EXPECT_EQ(allowed, std::max(result, 0));
        EXPECT_EQ(manager.EndImport(), result > 0 ? VG_OK : VG_FAIL);
    }
    EXPECT_EQ(manager.BeginImport(u"\\missing", allowed), -1);
    EXPECT_EQ(manager.GetImportFault(), Fault::Other);
}

TEST_F(Transfer, RefusesAFileForWhichThePhoneLacksRoom) {
    // Bytes for twice as many of the smallest records as the phone has room for. The file is sparse, so it takes no
    // room of its own.
    constexpr std::uint64_t kSmallestRecord = 80, kRoomPerRecord = 120 * 1024;
    const std::uint64_t records = 2 * GetDiskFreeSpaceExW(u"\\").value() / kRoomPerRecord + 1;
    ASSERT_LE(records, std::uint64_t{INT_MAX});
    WritePhoneFile(kFile, kHeader);
    std::filesystem::resize_file(HostPath(kFile), kHeader.size() + records * kSmallestRecord);
    std::ofstream(HostPath(kFile), std::ios::app) << Bytes(static_cast<DWORD>(records));
    EXPECT_EQ(manager.BeginImport(kFile, allowed), -2);
    EXPECT_EQ(manager.GetImportFault(), Fault::FullDisk);
    std::filesystem::resize_file(HostPath(kFile), kHeader.size() + records * kSmallestRecord - 1);
    std::ofstream(HostPath(kFile), std::ios::app) << Bytes(static_cast<DWORD>(records));
    EXPECT_EQ(manager.BeginImport(kFile, allowed), -1);
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
}

TEST_F(Transfer, StoresNothingOfARecordThatIsCutOrLies) {
    Insert({u"kept", 1, "photo"});
    const std::string whole = Record(u"a", 2, Embedded(u"p.jpg", "photo"), Embedded(u"v.amr", "voice"));
    Texts broken = {
        Numbers(2) + Bytes(0xFFFFFFFF),
        Numbers(2) + Bytes(0x80000001) + Bytes(u'\0') + Text(u"") + Text(u"") + Text(u"") + kNoFile + kNoFile,
        Record(u"a", 2, Text(u"p.jpg") + Bytes(0xFFFFFFFF)),
        Record(u"a", 2, Embedded(u"\\Temp\\..", "x")),
        Record(u"a", 2, Embedded(u"\\Temp\\", "x")),
    };
    for (std::size_t size = 0; size < whole.size(); ++size)
        broken.push_back(whole.substr(0, size));
    const DebugOutput quiet;
    for (const std::string& record : broken) {
        // Those too short for any record are refused at once.
        EXPECT_THAT(Import(TransferFile(record, 1)), testing::AnyOf(testing::IsEmpty(), std::vector{VG_FAIL}))
            << testing::PrintToString(record);
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    }
    EXPECT_EQ(Stored(), Texts{"kept|photo|"});
    EXPECT_EQ(AttachedFiles().size(), 1u);
}

/// Three records with files of more than one chunk, and the summaries that they are stored as.
///
/// Their category is more than the number of records before any of them: a file cut just after a record and the next
/// one's category would be a whole file of that many records.
struct Backup {
    Backup() {
        for (int number = 1; number <= 3; ++number) {
            const std::string photo(1500, static_cast<char>('0' + number));
            std::string record =
                Record(Format(u"r%d", number), number, Embedded(kPhotoName, photo), Embedded(kVoiceName, "voice"));
            record.replace(0, sizeof(DWORD), Bytes(DWORD{VG_CATEGORY_OTHERS}));
            records.push_back(record);
            summaries.push_back("r" + std::to_string(number) + '|' + photo + "|voice");
        }
    }

    std::string File(DWORD count = 3) const { return TransferFile(records[0] + records[1] + records[2], count); }

    /// The number of records that end within so many bytes of the file.
    std::size_t WholeWithin(std::size_t length) const {
        std::size_t end = kHeader.size(), whole = 0;
        while (whole < records.size() && (end += records[whole].size()) <= length)
            ++whole;
        return whole;
    }

    /// Where the record of that index begins in the file.
    std::size_t Start(std::size_t index) const { return kHeader.size() + index * records[0].size(); }

    static constexpr std::u16string_view kPhotoName = u"\\Temp\\p.jpg", kVoiceName = u"\\Temp\\v.amr";
    Texts records, summaries;
};

TEST_F(Transfer, BlamesTheFileWhereverItIsCutAndKeepsTheRecordsBeforeTheCut) {
    const Backup backup;
    const std::string whole = backup.File();
    const DebugOutput quiet;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<VGRet> results = Import(whole.substr(0, length));
        // Neither a lack of room nor too many records: the import either runs or is refused as damaged.
        EXPECT_NE(begun, CVestigaMgr::kTransferLacksSpace);
        EXPECT_GE(allowed, begun);
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);

        // Whatever the last four bytes say, no more records can be read than end before them.
        const std::size_t readable = backup.WholeWithin(length < sizeof(DWORD) ? 0 : length - sizeof(DWORD));
        const std::size_t stored = std::ranges::count(results, VG_OK);
        EXPECT_LE(stored, readable);
        EXPECT_LE(results.size(), stored + 1);
        EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + stored));
        // Only a count that is less than the records that can be read leaves some of them behind.
        if (stored < readable) {
            EXPECT_EQ(results, std::vector(stored, VG_OK));
        }
        if (stored > 0)
            manager.DeleteAllItems();
    }
    EXPECT_EQ(Import(whole), std::vector(3, VG_OK));
    EXPECT_EQ(manager.GetImportFault(), Fault::None);
}

TEST_F(Transfer, StopsAtADamagedRecordAndKeepsThoseBefore) {
    const Backup backup;
    const std::string whole = backup.File();
    const std::string& record = backup.records[0];
    const std::size_t photo = record.find(Text(Backup::kPhotoName)),
                      photoSize = photo + Text(Backup::kPhotoName).size(),
                      voiceSize = record.find(Text(Backup::kVoiceName)) + Text(Backup::kVoiceName).size();
    const auto toTheEnd = [&](std::size_t index, std::size_t offset, DWORD beyond) {
        return Bytes(DWORD(whole.size() - sizeof(DWORD) - (backup.Start(index) + offset + sizeof(DWORD)) + beyond));
    };
    const struct {
        const char* damage;
        std::size_t offset;
        std::function<std::string(std::size_t index)> bytes;
    } cases[] = {
        {"a name longer than the file", Numbers(0).size(), [](auto) { return Bytes(0x7FFFFFFF); }},
        {"a file name longer than the file", photo, [](auto) { return Bytes(0xFFFFFFFF); }},
        {"a photo longer than the file", photoSize, [](auto) { return Bytes(0xFFFFFFFF); }},
        {"a photo one byte longer than the file", photoSize, [&](auto index) { return toTheEnd(index, photoSize, 1); }},
        {"a photo up to the count", photoSize, [&](auto index) { return toTheEnd(index, photoSize, 0); }},
        {"a voice note longer than the file", voiceSize, [](auto) { return Bytes(0x00FFFFFF); }},
        {"a file named \"..\"", photo, [](auto) { return Text(u"\\Temp\\xx\\.."); }},
    };
    const DebugOutput quiet;
    for (const auto& [damage, offset, bytes] : cases) {
        for (std::size_t index = 0; index < backup.records.size(); ++index) {
            SCOPED_TRACE(std::string(damage) + " in record " + std::to_string(index));
            std::string damaged = whole;
            const std::string overwriting = bytes(index);
            damaged.replace(backup.Start(index) + offset, overwriting.size(), overwriting);
            ASSERT_EQ(damaged.size(), whole.size());

            std::vector<VGRet> results(index, VG_OK);
            results.push_back(VG_FAIL);
            EXPECT_EQ(Import(damaged), results);
            EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
            EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + index));
            manager.DeleteAllItems();
        }
    }

    // A count that is wrong either way.
    EXPECT_EQ(Import(backup.File(4)), (std::vector{VG_OK, VG_OK, VG_OK, VG_FAIL}));
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    manager.DeleteAllItems();
    EXPECT_EQ(Import(backup.File(2)), (std::vector{VG_OK, VG_OK}));
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + 2));
}

TEST_F(Transfer, UnpacksOnlyIntoTheTemporaryFolder) {
    WritePhoneFile(u"\\victim", "untouched");
    std::uint64_t time = 0;
    for (const LPCWSTR name : {u"\\victim", u"..\\victim", u"../victim", u"\\Temp\\x/../../victim"}) {
        const auto record = Record(u"a", ++time, Embedded(name, "photo"), Embedded(name, "voice"));
        EXPECT_EQ(Import(TransferFile(record, 1)), std::vector{VG_OK});
    }
    EXPECT_EQ(Stored(), Texts(time, "a|photo|voice"));
    EXPECT_EQ(ReadPhoneFile(u"\\victim"), "untouched");
}

TEST_F(Transfer, TakesWhatIsNotANumberForNoPositionAndEndsTextsWithinTheirCount) {
    const std::string unterminated = Bytes(3) + Bytes(u'a') + Bytes(u'b') + Bytes(u'c');
    const std::string rest = Text(u"") + Text(u"") + Text(u"") + kNoFile + kNoFile;
    ASSERT_EQ(Import(TransferFile(Numbers(1, NAN, INFINITY) + unterminated + rest, 1)), std::vector{VG_OK});
    ASSERT_EQ(Stored(), Texts{"ab||"});
    const CVestigaItem& item = *manager.GetItem(0);
    EXPECT_THAT((std::vector{item.GetGeoNS(), item.GetGeoEW(), item.GetCLLGeoNS(), item.GetCLLGeoEW()}),
                testing::Each(0.0));
}

}  // namespace
