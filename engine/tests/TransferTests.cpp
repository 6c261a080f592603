#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/tests/StoreFixture.h"
#include "tests/support/RealMedia.h"

namespace {

using namespace std::string_literals;
using Fault = CVestigaMgr::ImportFault;

constexpr std::u16string_view kFile = u"\\transfer.vdb";
const std::string kHeader = "\0\0\0\0\0\0\xF0\x3F"s;

/// A create time, counted from the tests' start.
std::uint64_t At(std::uint64_t count) {
    return TimeAfter(count).Count();
}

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
    return Bytes(2) + Bytes(TimeAfter(time)) + Bytes(TimeAfter(77)) + Bytes(4) + Bytes(latitude) + Bytes(11.5) +
           Bytes(-48.25) + Bytes(cellLongitude);
}

std::string Record(std::u16string_view name, std::uint64_t time, const std::string& photo = kNoFile,
                   const std::string& voice = kNoFile) {
    return Numbers(time) + Text(name) + Text(u"123") + Text(u"") + Text(u"note") + photo + voice;
}

/// The smallest record that a journal writes: numbers, the two times, a name of one letter, three empty texts and two
/// missing files.
std::string Smallest(std::uint64_t time = 1) {
    return Bytes(0) + Bytes(TimeAfter(time)) + Bytes(TimeAfter(time)) + std::string(36, '\0') + Text(u"a") +
           std::string(20, '\0');
}

std::string Repeated(const std::string& bytes, std::size_t times) {
    std::string repeated;
    for (std::size_t time = 0; time < times; ++time)
        repeated += bytes;
    return repeated;
}

/// Places each of whose photos holds the next place whole, so that each ends four bytes, its missing voice note, after
/// the next.
std::string Nested(std::size_t places) {
    std::string headers, voices(places * sizeof(DWORD), '\0');
    const auto header = [](std::size_t place, DWORD photoSize) {
        return Numbers(place) + Text(u"a") + std::string(3 * sizeof(DWORD), '\0') + Text(u"p") + Bytes(photoSize);
    };
    const std::size_t placeSize = header(0, 0).size() + sizeof(DWORD);
    for (std::size_t place = 0; place < places; ++place)
        headers += header(place, DWORD((places - place - 1) * placeSize));
    return headers + voices;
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
    const std::u16string halfAPair{0xD83C, u'x'}, longNote(511, u'語');
    std::vector<CVestigaItem> items = {
        {0,
         {VG_CATEGORY_DINING, TimeAfter(1), TimeAfter(3), 0xFFFFFFFF, -33.856784, 151.215297, 0.1, -1e-300, u"🍜 𠮷野家",
          u"+81 3", u"a\r\nb", longNote.c_str(), large.c_str(), oneChunk.c_str()}},
        {0,
         {VG_CATEGORY(6), TimeAfter(5), TimeAfter(9), 0, 0, 0, 0, 0, u"\uFEFFmark", u"\uFFFEswapped", halfAPair.c_str(),
          u"007", empty.c_str()}},
        {0, {.createTime = TimeAfter(7), .modifyTime = TimeAfter(7), .name = u"n"}},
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

/// The latest time that the calendar holds: the loader stores any date up to it.
std::uint64_t LatestTime() {
    return SystemTimeToFileTime({30827, 12, 0, 31, 23, 59, 59, 999}).value().Count();
}

TEST_F(Transfer, GivesBackEveryPlaceWhateverItsFilesAndFieldsHold) {
    // What a photo or a voice note may end with: the runs that damage also leaves, and bytes that read as a place's
    // beginning or as the count at the end. Each ends the files of eight places in a row, whose categories are 0 to 6
    // and 0, so that every category follows each.
    Texts endings = {""};
    for (const std::size_t length : {1, 64, 512, 4096}) {
        endings.push_back(std::string(length, '\0'));
        endings.push_back(std::string(length, '\xFF'));
    }
    endings.push_back(Smallest(999));
    endings.push_back(Numbers(998) + Bytes(DWORD{2}));
    const std::string countSoFar = "the count so far";
    endings.push_back(countSoFar);
    const std::string photo = CameraPhoto("samples/f1-exif.jpg"), voice = SilentNote(0.4);
    const std::u16string longest(511, u'長');
    const std::size_t places = endings.size() * 8;
    for (std::size_t index = 0; index < places; ++index) {
        const std::string& ending = endings[index / 8];
        const std::string end = ending == countSoFar ? Bytes(DWORD(index + 1)) : ending;
        const std::u16string photoPath = FileHolding(photo + end), voicePath = FileHolding(voice + end);
        const bool first = index == 0, last = index + 1 == places;
        const double at = index % 4 == 0 ? 0 : 48.1 + index;
        CVestigaItem item(
            0, {.category = VG_CATEGORY(std::array{0, 1, 2, 3, 4, 5, 6, 0}[index % 8]),
                .createTime = FILETIME::FromCount(first ? 0 : last ? LatestTime() : At(index)),
                .modifyTime = FILETIME::FromCount(first ? LatestTime() : last ? 0 : At(index + places)),
                .rating = static_cast<UINT>(index * 0x01010101),
                .latitude = at,
                .longitude = -at / 3,
                .cellLatitude = at / 7,
                .cellLongitude = at,
                .name = index % 3 == 0 ? u"x" : index % 3 == 1 ? longest.c_str() : u"Café",
                .phone = index % 2 == 0 ? u"" : u"1",
                .address = index % 5 == 0 ? longest.c_str() : u"",
                .note = index % 3 == 0 ? u"" : index % 3 == 1 ? u"n" : longest.c_str(),
                .thumbnailPath = photoPath.c_str(),
                .voicePath = voicePath.c_str()});
        ASSERT_EQ(manager.insertItem(&item, false, true), VG_OK);
    }
    ASSERT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
    const auto stored = [&] {
        std::vector<decltype(EveryField(*manager.GetItem(0)))> fields;
        for (int index = 0; index < manager.GetCount(); ++index)
            fields.push_back(EveryField(*manager.GetItem(index)));
        return fields;
    };
    const auto written = stored();
    ASSERT_EQ(written.size(), places);
    const std::string file = Export();

    manager.DeleteAllItems();
    EXPECT_EQ(Import(file), std::vector(places, VG_OK));
    EXPECT_EQ(manager.GetImportFault(), Fault::None);
    ASSERT_EQ(manager.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST), VG_OK);
    EXPECT_EQ(stored(), written);

    // The longest name that a file may be embedded under.
    manager.DeleteAllItems();
    const std::u16string longestName = u"\\Temp\\" + std::u16string(254, u'p');
    ASSERT_EQ(longestName.size(), 260u);
    EXPECT_EQ(Import(TransferFile(Record(u"a", 1, Embedded(longestName, "photo")) + Record(u"b", 2), 2)),
              std::vector(2, VG_OK));
    EXPECT_EQ(Stored(), (Texts{"a|photo|", "b||"}));
}

TEST_F(Transfer, GivesBackABackupOfAnEarlierReleaseWhole) {
    // Its loader took dates before 1900.
    std::ifstream earlier(EARLIER_BACKUPS "/three-places-one-of-1850.vdb", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(earlier), {}};
    ASSERT_EQ(bytes.size(), 1705u);
    EXPECT_EQ(Import(bytes), std::vector(3, VG_OK));
    EXPECT_EQ(manager.GetImportFault(), Fault::None);
    ASSERT_EQ(Stored().size(), 3u);
    const auto time = [](const SYSTEMTIME& date) { return SystemTimeToFileTime(date)->Count(); };
    const struct {
        std::string name;
        std::uint64_t created;
        VG_CATEGORY category;
        std::size_t photo, voice;
    } places[] = {
        {"Old mill", time({1850, 6, 0, 1, 12}), VG_CATEGORY_LEISURE, 370, 486},
        {"Station", time({1899, 12, 0, 31, 23, 59, 59}), VG_CATEGORY_LEISURE, 309, 0},
        {"Cafe", time({2009, 3, 0, 5, 10}), VG_CATEGORY_DINING, 0, 0},
    };
    for (int index = 0; index < 3; ++index) {
        const CVestigaItem& item = *manager.GetItem(index);
        const auto size = [](LPCWSTR path) { return *path ? ReadPhoneFile(path).size() : 0; };
        EXPECT_EQ(std::tuple(ToUtf8(item.GetName()), item.GetCreateTime()->Count(), item.GetCategory(), item.GetGeoNS(),
                             item.GetGeoEW(), size(item.GetThumbnailPath()), size(item.GetVoicePath())),
                  std::tuple(places[index].name, places[index].created, places[index].category, 47.5, 8.25,
                             places[index].photo, places[index].voice));
    }
    EXPECT_EQ(ToUtf8(manager.GetItem(0)->GetNote()), "Built before 1900");
    EXPECT_EQ(ToUtf8(manager.GetItem(2)->GetPhone()), "+41 1");
}

TEST_F(Transfer, ReadsAndWritesTheFormatByteForByte) {
    const std::u16string photoName = u"\\Temp\\20090102030405_Thumb.jpg";
    const std::string file = TransferFile(Record(u"🍜", 0x0102030405060708, Embedded(photoName, "photo")), 1);
    ASSERT_EQ(Import(file), std::vector{VG_OK});
    ASSERT_EQ(Stored(), Texts{"🍜|photo|"});
    EXPECT_EQ(EveryField(*manager.GetItem(0)),
              std::tuple(VG_CATEGORY_DINING, At(0x0102030405060708), At(77), 4u, 48.5, 11.5, -48.25, -11.25, u"🍜"s,
                         u"123"s, u""s, u"note"s, "🍜|photo|"s, true, false));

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
    CVestigaItem item = *manager.GetItemByUID(Insert({u"a", At(1)}));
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
    const auto photo = HostPath(manager.GetItemByUID(Insert({u"a", At(1), "photo"}))->GetThumbnailPath());
    std::filesystem::remove(photo);
    std::filesystem::create_directory(photo);
    EXPECT_EQ(manager.BeginExport(u"\\", u"\\no such folder\\file"), -1);
    ASSERT_EQ(manager.BeginExport(u"\\", kFile), 1);
    EXPECT_EQ(manager.AppendExportRecord(0), VG_FAIL);
    EXPECT_EQ(manager.EndExport(), VG_FAIL);
}

TEST_F(Transfer, WritesNoRecordThatItCouldNotReadBack) {
    const std::u16string tooLong(512, u'a');
    const VestigaItemStruct unreadable[] = {
        {.createTime = TimeAfter(1), .modifyTime = TimeAfter(1), .name = u"a", .note = tooLong.c_str()},
        {.createTime = TimeAfter(1), .modifyTime = TimeAfter(1), .name = u""},
        {.createTime = FILETIME::FromCount(1ull << 63), .modifyTime = TimeAfter(1), .name = u"a"},
        {.category = VG_CATEGORY(7), .createTime = TimeAfter(1), .modifyTime = TimeAfter(1), .name = u"a"},
    };
    for (const VestigaItemStruct& fields : unreadable) {
        CVestigaItem item(0, fields);
        ASSERT_EQ(manager.insertItem(&item, false, true), VG_OK);
        ASSERT_EQ(manager.BeginExport(u"\\", kFile), 1);
        EXPECT_EQ(manager.AppendExportRecord(0), VG_FAIL);
        EXPECT_EQ(manager.CancelExport(), VG_OK);
        manager.DeleteAllItems();
    }
}

TEST_F(Transfer, ReplacesADuplicateOnlyOnRequestAndWithItsOwnFiles) {
    Insert({u"left", At(1), "left photo"});
    const UINT stored = Insert({u"old", At(2), "old photo", "old voice"});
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

TEST_F(Transfer, CountsThePlacesThatTheJournalHoldsFromTheFileOnce) {
    Insert({u"replaced", At(1)});
    Insert({u"kept", At(4)});
    const std::string twice = Record(u"first", 2) + Record(u"again", 2);
    ASSERT_EQ(Begin(TransferFile(twice + Record(u"replacing", 1) + Record(u"new", 3) + Record(u"left", 4), 5)), 5);
    const struct {
        VGRet fetched;
        bool replace;
        int count;
    } steps[] = {
        {VG_OK, false, 1},            // a new place
        {VG_ALREADY_EXIST, true, 1},  // the file holds it twice: the journal still holds one place from it
        {VG_ALREADY_EXIST, true, 2},  // now held from the file
        {VG_OK, false, 3},
        {VG_ALREADY_EXIST, false, 3},  // the journal keeps its own
    };
    for (int index = 0; const auto& [fetched, replace, count] : steps) {
        EXPECT_EQ(Fetch(index), fetched) << index;
        if (replace) {
            EXPECT_EQ(manager.CommitImportRecord(index), VG_OK) << index;
        }
        EXPECT_EQ(manager.GetImportedCount(), count) << index++;
    }
    EXPECT_EQ(manager.EndImport(), VG_OK);
    EXPECT_EQ(manager.GetImportedCount(), 3);
    EXPECT_EQ(Stored(), (Texts{"replacing||", "again||", "new||", "kept||"}));

    ASSERT_EQ(Begin(TransferFile(Record(u"new", 3), 1)), 1);
    EXPECT_EQ(manager.GetImportedCount(), 0);
    manager.EndImport();
}

TEST_F(Transfer, CountsOnlyNewRecordsAgainstTheLimit) {
    Fill(498);
    Insert({u"old", At(1)});
    ASSERT_EQ(Begin(TransferFile(Record(u"new", 1) + Record(u"last", 2) + Record(u"extra", 3), 3)), 3);
    EXPECT_EQ(allowed, 1);
    EXPECT_EQ(Fetch(0), VG_ALREADY_EXIST);
    EXPECT_EQ(manager.CommitImportRecord(0), VG_OK);
    EXPECT_EQ(Fetch(1), VG_OK);
    EXPECT_EQ(Fetch(2), VG_LIMIT_REACHED);
    manager.EndImport();
    EXPECT_EQ(manager.getTotalRecordCount(), 500);
}

TEST_F(Transfer, CountsTheRecordsThatTheFileHoldsWholeWhateverItsCountSays) {
    const std::string smallest = Smallest();
    ASSERT_EQ(smallest.size(), 84u);
    const struct {
        std::string bytes;
        int result;
        Fault fault;
    } cases[] = {
        {"", -1, Fault::DamagedFile},
        {kHeader, -1, Fault::DamagedFile},
        {kHeader + Bytes(0), 0, Fault::None},
        {Bytes(2.0) + Record(u"a", 1) + Bytes(1), -1, Fault::DamagedFile},
        {TransferFile("", 1), -1, Fault::DamagedFile},
        {TransferFile(smallest.substr(0, 83), 1), -1, Fault::DamagedFile},
        {TransferFile(smallest, 1), 1, Fault::None},
        // Zeros, as a bad sector leaves them, are no record.
        {TransferFile(std::string(84, '\0'), 1), -1, Fault::DamagedFile},
        // A count that is wrong is damage after the records, which are still read.
        {TransferFile(Record(u"a", 1), 0), 1, Fault::DamagedFile},
        {TransferFile(Record(u"a", 1) + Record(u"b", 2), 0x40000000), 2, Fault::DamagedFile},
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
    // Whole records, a few more than the phone has room for.
    constexpr std::uint64_t kRoomPerRecord = 120 * 1024, kChunkRecords = 10'000;
    const std::uint64_t records = GetDiskFreeSpaceExW(u"\\").value() * 11 / 10 / kRoomPerRecord + 1;
    ASSERT_LE(records, std::uint64_t{INT_MAX});
    std::string chunk;
    for (std::uint64_t record = 0; record < kChunkRecords; ++record)
        chunk += Smallest();
    {
        std::ofstream file(HostPath(kFile), std::ios::binary);
        file << kHeader;
        for (std::uint64_t written = 0; written < records; written += kChunkRecords)
            file.write(chunk.data(),
                       static_cast<std::streamsize>(std::min(kChunkRecords, records - written) * Smallest().size()));
        file << Bytes(static_cast<DWORD>(records));
    }
    EXPECT_EQ(manager.BeginImport(kFile, allowed), -2);
    EXPECT_EQ(manager.GetImportFault(), Fault::FullDisk);

    // A count that would need more room than there is, in a file that holds two records.
    EXPECT_EQ(Begin(TransferFile(Record(u"a", 1) + Record(u"b", 2), static_cast<DWORD>(records))), 2);
    EXPECT_EQ(allowed, 2);
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    EXPECT_EQ(manager.EndImport(), VG_OK);
}

TEST_F(Transfer, StoresNothingOfARecordThatIsCutOrLies) {
    Insert({u"kept", At(1), "photo"});
    const std::string whole = Record(u"a", 2, Embedded(u"p.jpg", "photo"), Embedded(u"v.amr", "voice"));
    const std::string rest = Text(u"") + Text(u"") + Text(u"") + kNoFile + kNoFile;
    const auto withName = [&](const std::string& name) { return Numbers(2) + name + rest; };
    // No journal writes a text without its NUL, or with one before it, or longer than its editor takes.
    Texts broken = {
        Numbers(2) + Bytes(0xFFFFFFFF),
        withName(Bytes(0x80000001) + Bytes(u'\0')),
        withName(Bytes(3) + Bytes(u'a') + Bytes(u'b') + Bytes(u'c')),
        withName(Bytes(3) + Bytes(u'a') + Bytes(u'\0') + Bytes(u'\0')),
        withName(Bytes(1) + Bytes(u'\0')),
        withName(Text(std::u16string(512, u'a'))),
        withName(Text(u"")),
        Numbers(2, NAN) + Text(u"a") + rest,
        Numbers(2, 48.5, INFINITY) + Text(u"a") + rest,
        Bytes(2) + Numbers(0).substr(4, 8) + Bytes(At(0) | 1ull << 63) + Numbers(0).substr(20) + Text(u"a") + rest,
        Record(u"a", 2, Text(u"p.jpg") + Bytes(0xFFFFFFFF)),
        Record(u"a", 2, Embedded(u"\\Temp\\..", "x")),
        Record(u"a", 2, Embedded(u"\\Temp\\", "x")),
        Record(u"a", 2, Embedded(u"\\Temp\\p.jpg", "x").replace(6, 2, Bytes(u'\0'))),
        Record(u"a", 2, Embedded(u"\\Temp\\" + std::u16string(255, u'p'), "x")),
    };
    // Cut within its last four bytes, the record is whole with the count in their place: that is damage within its
    // voice note, which no length shows.
    for (std::size_t size = 0; size + sizeof(DWORD) < whole.size(); ++size)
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
            std::string record = Record(Format(u"r%d", number), number, Embedded(kPhotoName, photo),
                                        Embedded(kVoiceName, std::string(kVoice)));
            record.replace(0, sizeof(DWORD), Bytes(DWORD{VG_CATEGORY_OTHERS}));
            records.push_back(record);
            summaries.push_back("r" + std::to_string(number) + '|' + photo + "|voice");
        }
    }

    std::string File(DWORD count = 3) const { return TransferFile(records[0] + records[1] + records[2], count); }

    /// The number of records that the first so many bytes of the file hold whole: every one that ends before the cut,
    /// unless those bytes are a file of those records whose last voice note was longer, with only its length changed:
    /// then that record must not come in.
    std::size_t WholeWithin(std::size_t length) const {
        std::size_t whole = 0;
        while (whole < records.size() && Start(whole + 1) <= length)
            ++whole;
        return whole > 0 && WithALongerLastVoiceNote(whole, length) == File().substr(0, length) ? whole - 1 : whole;
    }

    /// The file of the first so many records, the last one's voice note made longer, from the bytes that follow it,
    /// so that the file is as long as given; or nothing.
    std::string WithALongerLastVoiceNote(std::size_t count, std::size_t length) const {
        const std::string& last = records[count - 1];
        const std::string voice = Embedded(kVoiceName, std::string(kVoice)), file = File();
        const std::size_t noteAt = Start(count) - kVoice.size();
        if (length <= Start(count) + sizeof(DWORD))
            return "";
        std::string before;
        for (std::size_t index = 0; index + 1 < count; ++index)
            before += records[index];
        const std::string note = file.substr(noteAt, length - sizeof(DWORD) - noteAt);
        return TransferFile(before + last.substr(0, last.size() - voice.size()) + Embedded(kVoiceName, note),
                            static_cast<DWORD>(count));
    }

    /// Where the record of that index begins in the file.
    std::size_t Start(std::size_t index) const { return kHeader.size() + index * records[0].size(); }

    static constexpr std::u16string_view kPhotoName = u"\\Temp\\p.jpg", kVoiceName = u"\\Temp\\v.amr";
    static constexpr std::string_view kVoice = "voice";
    Texts records, summaries;
};

TEST_F(Transfer, BlamesTheFileWhereverItIsCutAndKeepsEveryRecordBeforeTheCut) {
    const Backup backup;
    const std::string whole = backup.File();
    // Storing takes durable writes: it is tried near where records end, and at every so many lengths in between.
    constexpr std::size_t kNear = 5, kStride = 61;
    const auto nearAnEnd = [&](std::size_t length) {
        for (std::size_t index = 1; index <= backup.records.size(); ++index) {
            if (std::max(length, backup.Start(index)) - std::min(length, backup.Start(index)) <= kNear)
                return true;
        }
        return false;
    };
    const DebugOutput quiet;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // Neither a lack of room nor too many records: whatever the last four bytes say, the records that end before
        // the cut are counted, and the file is called damaged.
        const std::size_t readable = backup.WholeWithin(length);
        begun = Begin(whole.substr(0, length));
        EXPECT_EQ(begun, readable > 0 ? static_cast<int>(readable) : CVestigaMgr::kTransferFailed);
        EXPECT_EQ(allowed, static_cast<int>(readable));
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
        if (!nearAnEnd(length) && length % kStride != 0) {
            manager.EndImport();
            continue;
        }

        // And they come in.
        std::vector<VGRet> results;
        for (int index = 0; index < begun; ++index)
            results.push_back(Fetch(index));
        manager.EndImport();
        EXPECT_EQ(results, std::vector(readable, VG_OK));
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
        EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + readable));
        if (readable > 0)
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
    // Damage shows in the lengths, or as a record that no journal writes, before the import begins.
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
        {"a category that has no screen", 0, [](auto) { return Bytes(77); }},
        {"zeros over the record", 0, [&](auto) { return std::string(record.size(), '\0'); }},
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

            EXPECT_EQ(Import(damaged), std::vector(index, VG_OK));
            EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
            EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + index));
            manager.DeleteAllItems();
        }
    }

    // A count that is wrong either way is damage after the records, which all come in.
    for (const DWORD count : {4, 2}) {
        EXPECT_EQ(Import(backup.File(count)), std::vector(3, VG_OK));
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
        EXPECT_EQ(Stored(), backup.summaries);
        manager.DeleteAllItems();
    }
}

/// A backup of five places with photos and voice notes, as one that the journal wrote: 42,050 bytes, whose places end
/// at 8,402, 16,796, 25,190, 33,584 and 42,046.
struct FivePlaces {
    static constexpr std::size_t kEnds[] = {8402, 16796, 25190, 33584, 42046};

    FivePlaces() {
        for (std::size_t place = 0; place < std::size(kEnds); ++place) {
            const auto record = [&](const std::string& photo) {
                return Record(Format(u"p%d", place + 1), place + 1, Embedded(u"\\Temp\\p.jpg", photo),
                              Embedded(u"\\Temp\\v.amr", "voice"));
            };
            const std::string photo(kEnds[place] - Start(place) - record("").size(), static_cast<char>('1' + place));
            places += record(photo);
            summaries.push_back("p" + std::to_string(place + 1) + '|' + photo + "|voice");
        }
        file = TransferFile(places, 5);
    }

    static std::size_t Start(std::size_t place) { return place == 0 ? kHeader.size() : kEnds[place - 1]; }

    std::string places, file;
    Texts summaries;
};

TEST_F(Transfer, GivesBackEveryPlaceThatADamagedBackupHoldsWhole) {
    const FivePlaces backup;
    ASSERT_EQ(backup.file.size(), 42050u);
    const std::string& whole = backup.file;
    const auto overwritten = [&](std::size_t at, const std::string& bytes) {
        return whole.substr(0, at) + bytes + whole.substr(at + bytes.size());
    };
    // Where these bytes lie in a place.
    const auto in = [&](std::size_t place, const std::string& bytes) {
        return FivePlaces::Start(place) + whole.substr(FivePlaces::Start(place)).find(bytes);
    };
    constexpr std::u16string_view kPhotoName = u"\\Temp\\p.jpg", kVoiceName = u"\\Temp\\v.amr";
    const struct {
        const char* damage;
        std::string bytes;
        std::size_t placesWhole;
    } cases[] = {
        {"cut where the second place ends", whole.substr(0, 16796), 2},
        {"cut within the second place", whole.substr(0, 12345), 1},
        {"cut within the fourth place", whole.substr(0, 30000), 3},
        {"cut where the last place ends", whole.substr(0, 42046), 5},
        {"cut within the count", whole.substr(0, 42049), 5},
        // As if the last voice note were two bytes too short.
        {"cut where its last four bytes count the places before", whole.substr(0, 33586) + Bytes(4), 3},
        {"padded with zeros", whole + std::string(45056 - whole.size(), '\0'), 5},
        {"with 100 bytes after it", whole + std::string(100, '\x55'), 5},
        // More places than a journal holds, and more than the room of many a phone, had the count been true.
        {"cut where its last four bytes read 510", whole.substr(0, 40996) + Bytes(510), 4},
        // No backup counts more places than a journal holds: the count is the damage, whatever reads up to it.
        {"a count of 501 after damage and then 500 places up to it",
         whole.substr(0, FivePlaces::kEnds[0]) + '\xFF' + Repeated(Smallest(), 500) + Bytes(501), 1},
        // Only walks of one place from the outermost reach the count, so the second place is whole; but a file in which
        // so many places run on at once is followed no further.
        {"a count of 5 after damage and then 100 places nested in each other's photos",
         whole.substr(0, FivePlaces::kEnds[1]) + '\xFF' + Nested(100) + Bytes(5), 2},
        {"a count of 5 after damage and then 70,000 places nested in each other's photos",
         whole.substr(0, FivePlaces::kEnds[1]) + '\xFF' + Nested(70'000) + Bytes(5), 1},
        {"a category of 77", overwritten(FivePlaces::Start(2), Bytes(77)), 2},
        {"zeros over a place after its first five bytes",
         overwritten(FivePlaces::Start(2) + 5, std::string(FivePlaces::kEnds[2] - FivePlaces::Start(2) - 5, '\0')), 2},
        {"0xFF over a place after its first four bytes",
         overwritten(FivePlaces::Start(2) + 4, std::string(FivePlaces::kEnds[2] - FivePlaces::Start(2) - 4, '\xFF')),
         2},
        {"zeros over a whole place",
         overwritten(FivePlaces::Start(2), std::string(FivePlaces::kEnds[2] - FivePlaces::Start(2), '\0')), 2},
        // A name whose first unit is gone is no name; a length that is wrong either way leaves its place out.
        {"the last voice-note name beginning with a 0", overwritten(in(4, Text(kVoiceName)) + 4, Bytes(u'\0')), 4},
        {"the second photo name beginning with a 0", overwritten(in(1, Text(kPhotoName)) + 4, Bytes(u'\0')), 1},
        {"the third voice note one byte longer",
         overwritten(in(2, Text(kVoiceName) + Bytes(5)), Text(kVoiceName) + Bytes(6)), 2},
        {"512 zeros from the third phone on", overwritten(in(2, Text(u"123")), std::string(512, '\0')), 2},
        {"the second phone 64 units longer", overwritten(in(1, Text(u"123")), Bytes(DWORD{4 + 64})), 1},
        {"the third note one unit shorter", overwritten(in(2, Text(u"note")), Bytes(DWORD{4})), 2},
    };
    const DebugOutput quiet;
    for (const auto& [damage, bytes, placesWhole] : cases) {
        SCOPED_TRACE(damage);
        // As the screen does: a file whose places do not all fit is not imported.
        const int count = Begin(bytes);
        int stored = 0;
        while (count > 0 && allowed >= count && stored < count && Fetch(stored) == VG_OK)
            ++stored;
        manager.EndImport();
        EXPECT_EQ(count, static_cast<int>(placesWhole));
        EXPECT_EQ(allowed, count);
        EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
        EXPECT_EQ(Stored(), Texts(backup.summaries.begin(), backup.summaries.begin() + placesWhole));
        manager.DeleteAllItems();
    }

    // The header, and a count of no places.
    EXPECT_EQ(Begin(kHeader + Bytes(0)), 0);
    EXPECT_EQ(manager.GetImportFault(), Fault::None);
    EXPECT_EQ(Import(whole), std::vector(5, VG_OK));
    EXPECT_EQ(manager.GetImportFault(), Fault::None);
}

TEST_F(Transfer, TellsAFileCutWhileItIsReadAsDamaged) {
    const Backup backup;
    ASSERT_EQ(Begin(backup.File()), 3);
    EXPECT_EQ(Fetch(0), VG_OK);
    std::filesystem::resize_file(HostPath(kFile), backup.Start(1) + 100);
    const DebugOutput quiet;
    EXPECT_EQ(Fetch(1), VG_FAIL);
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    EXPECT_EQ(manager.EndImport(), VG_OK);
    EXPECT_EQ(Stored(), Texts{backup.summaries[0]});
}

TEST_F(Transfer, RefusesASecondImportWithoutBlamingTheFirstOnesFile) {
    const Backup backup;
    // Damaged after the first record.
    const std::string damaged = backup.File().substr(0, backup.Start(1) + 100);
    ASSERT_EQ(Begin(damaged), 1);
    ASSERT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    EXPECT_EQ(manager.BeginImport(kFile, allowed), -1);
    EXPECT_EQ(manager.GetImportFault(), Fault::Other);
    EXPECT_EQ(allowed, 0);

    // The first import goes on, and its damage is still told.
    EXPECT_EQ(Fetch(0), VG_OK);
    EXPECT_EQ(manager.GetImportFault(), Fault::DamagedFile);
    EXPECT_EQ(manager.EndImport(), VG_OK);
    EXPECT_EQ(Stored(), Texts{backup.summaries[0]});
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

}  // namespace
