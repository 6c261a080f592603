/*
 * Tests the importer from end to end: each test writes an input file, runs the program as a
 * separate process and compares its messages with what the store then holds. Import writes the
 * default file and calls Run, which checks the exit code and the framing messages. Records opens
 * the store with a manager of its own, so it must come after the importer has ended. Several
 * imports in one test build on the same store, unless the input deletes records.
 */
#include <csignal>
#include <random>

#include "engine/tests/StoreFixture.h"

namespace {

constexpr std::u16string_view kDefaultFile = u"\\Windows\\vestiga_config.txt";
// Compared as a whole message, so it has to match the text that Flush reports letter for letter.
const std::string kInserted = "Flush: insert item succeed.";

/// Lines end with "\n" here, and with CR LF in the file.
std::string InputFile(std::string_view lines) {
    // The text starts with a byte order mark. Walking UTF-16 units rather than bytes keeps the two
    // halves of an emoji together in order.
    std::u16string text = u"\uFEFF";
    for (const WCHAR unit : ToUtf16(lines))
        text += unit == u'\n' ? u"\r\n" : std::u16string(1, unit);
    // The size is given in bytes, since UTF-16 text is full of zero bytes that would end a plain C
    // string.
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR)};
}

/// The importer's own messages, without the first and the last.
Texts Messages(const std::string& output) {
    const std::string prefix = "[VestigaConvertor] ";
    Texts messages;
    for (std::size_t at = 0; (at = output.find(prefix, at)) != output.npos;) {
        at += prefix.size();
        // A message runs up to "\n\r". If the program was killed in the middle of one, no end is
        // found and the rest of the output is taken.
        const std::string message = output.substr(at, output.find("\n\r", at) - at);
        if (!message.starts_with("_tmain"))
            messages.push_back(message);
    }
    return messages;
}

std::uint64_t Time(const SYSTEMTIME& time) {
    // The date must be a valid one, because the result is dereferenced unchecked.
    return SystemTimeToFileTime(time)->Count();
}

class Importer : public testing::Test {
protected:
    static Texts Run(Texts arguments = {}) {
        arguments.insert(arguments.begin(), SystemProgram("Vestiga_ParserConfigFile"));
        const CommandResult result = RunCommand(arguments);
        // The exit code is 0 even when the file can't be opened or a deletion fails; such failures
        // show only in the messages.
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_THAT(result.errors, testing::StartsWith("[VestigaConvertor] _tmain: Start .\n\r"));
        EXPECT_THAT(result.errors, testing::EndsWith("[VestigaConvertor] _tmain: Finished .\n\r"));
        return Messages(result.errors);
    }

    static Texts Import(std::string_view lines) {
        WritePhoneFile(kDefaultFile, InputFile(lines));
        return Run();
    }

    /// Oldest first.
    static std::vector<CVestigaItem> Records() {
        CVestigaMgr manager;
        EXPECT_TRUE(manager.Init());
        // The order must be set before the records are fetched by index, as the tests compare them
        // by position.
        EXPECT_EQ(manager.SetSortOrder(VG_SORT_OLDEST_FIRST), VG_OK);
        std::vector<CVestigaItem> records;
        for (int index = 0; index < manager.GetCount(); ++index)
            records.push_back(*manager.GetItem(index));
        return records;
    }

    static Texts Stored() {
        Texts summaries;
        std::ranges::transform(Records(), back_inserter(summaries), Summary);
        return summaries;
    }
};

TEST_F(Importer, LoadsEveryFieldIntoAnEmptyRootAndCarriesOnlyNumbersOver) {
    WritePhoneFile(u"\\p.jpg", "photo");
    WritePhoneFile(u"\\v.amr", "voice");
    // The four records get four outcomes. The first is inserted. The second has no date, inherits
    // the first one's and clashes with it. The third has its own date but a missing photo, so it
    // fails. The fourth inherits the 2010 date, which is still free because the third was never
    // stored. "Version", "Count" and "Unknown" are passed over without a message.
    EXPECT_EQ(Import("Version:=1\nCount:=3\n"
                     "<Record>\n  Name :=Café 🍜\nPhoto:=\\p.jpg\nAudio stream:=\\v.amr\nCategory:=2 (dining)\n"
                     "Telephone:= 089\nAddress:=a:=b\nNotes:=good\nGeo-code:= 48.137,-11.575 east\n"
                     "Date/Time:=2009/2/28 13:04:05\nUnknown:=key\n"
                     "<Record>\nName:=Same time\n"
                     "<Record>\nName:=No such photo\nPhoto:=\\missing.jpg\nDate/Time:=2010/1/1 0:0:0\n"
                     "<Record>\nName:=Next\n"),
              (Texts{kInserted, "Flush: VGRet ALREAD EXIST .", "Flush: insert item failed.", kInserted}));

    ASSERT_EQ(Stored(), (Texts{"Café 🍜|photo|voice", "Next||"}));
    const auto records = Records();
    const auto texts = [](const CVestigaItem& item) {
        return ToUtf8(Format(u"%s|%s|%s", item.GetPhone(), item.GetAddress(), item.GetNote()));
    };
    // The blank after ":=" stays in the telephone, and only the first ":=" of a line splits it, so
    // the address keeps its own.
    EXPECT_EQ(texts(records[0]), " 089|a:=b|good");
    EXPECT_EQ(texts(records[1]), "||");
    // The third number is the day of the week, which the conversion to a file time ignores.
    EXPECT_EQ(records[0].GetCreateTime()->Count(), Time({2009, 2, 0, 28, 13, 4, 5}));
    // Category and position were given only in the first record, yet the last one has them too.
    for (const CVestigaItem& record : records)
        EXPECT_EQ(std::tuple(record.GetCategory(), record.GetGeoNS(), record.GetGeoEW()),
                  std::tuple(2, 48.137, -11.575));
}

TEST_F(Importer, TakesEveryDateThatTheCalendarHolds) {
    // File times count from the start of 1601, and 30827 is the last year that the conversion
    // accepts. The dates ascend, so they can be compared with the records by index.
    const SYSTEMTIME dates[] = {{1601, 1, 0, 1, 0, 0, 1}, {1850, 6, 0, 1}, {1899, 12, 0, 31, 23, 59, 59},
                                {10000, 1, 0, 1}, {30827, 12, 0, 31, 23, 59, 59}};
    std::string lines;
    for (const SYSTEMTIME& date : dates) {
        const std::string year = std::to_string(date.wYear);
        lines += "<Record>\nName:=" + year + "\nDate/Time:=" + year + '/' + std::to_string(date.wMonth) + '/' +
                 std::to_string(date.wDay) + ' ' + std::to_string(date.wHour) + ':' + std::to_string(date.wMinute) +
                 ':' + std::to_string(date.wSecond) + '\n';
    }
    // The closing "<Record>" has no name and so adds neither a record nor a message.
    EXPECT_EQ(Import(lines + "<Record>\n"), Texts(std::size(dates), kInserted));
    const auto records = Records();
    ASSERT_EQ(records.size(), std::size(dates));
    for (std::size_t index = 0; index < records.size(); ++index)
        EXPECT_EQ(records[index].GetCreateTime()->Count(), Time(dates[index])) << dates[index].wYear;
}

TEST_F(Importer, GivesUndatedRecordsTheSecondsAfterNow) {
    constexpr std::uint64_t kSecond = 1000 * FILETIME::kPerMillisecond;
    const std::uint64_t before = Time(GetSystemTime());
    Import("<Record>\nName:=a\nDate/Time:=\n<Record>\nName:=b\nDate/Time:=\n");
    const auto records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The first undated record is one second past the clock reading, so taking that second off
    // gives the reading itself, which must lie between the two taken here.
    const std::uint64_t base = records[0].GetCreateTime()->Count() - kSecond;
    EXPECT_GE(base, before);
    EXPECT_LE(base, Time(GetSystemTime()));
    EXPECT_EQ(records[1].GetCreateTime()->Count(), base + 2 * kSecond);
}

TEST_F(Importer, CancelsARecordWhoseFieldBreaksItsRuleAndPassesNoTextOn) {
    const auto x = [](std::size_t count) { return std::string(count, 'x'); };
    // Some cases sit right at an edge: 49, 21 and 512 characters are one too many, 2009 is no leap
    // year, 65537 would wrap to month 1, and the last two dates lie just outside the range of a
    // file time.
    const struct {
        std::string line, message;
    } cases[] = {
        {"Name:=", "VestigaRecord::SetName : Must have name."},
        {"Name:=" + x(49), "VestigaRecord::SetName : Name is out of length."},
        {"Photo:=", "VestigaRecord::SetPhoto : Must have photo path ."},
        {"Category := 2", "VestigaRecord::SetCategory : Must have category ."},
        {"Category:=7", "VestigaRecord::SetCategory : Must have category ."},
        {"Category:=", "VestigaRecord::SetCategory : Must have category ."},
        {"Telephone:=" + x(21), "VestigaRecord::SetTelephone : Telephone is out of length."},
        {"Address:=" + x(512), "VestigaRecord::SetAddress : Address is out of length."},
        {"Notes:=" + x(512), "VestigaRecord::SetNote : Notes is out of length."},
        {"Geo-code:=48.137", "ParseGeoCode: can not find comma character."},
        {"Date/Time:=2009", "ParseDateTime: Year syntax error"},
        {"Date/Time:=2009/1", "ParseDateTime: Mon syntax error"},
        {"Date/Time:=2009/1/2", "ParseDateTime: Day syntax error"},
        {"Date/Time:=2009/1/2 3", "ParseDateTime: Hour syntax error"},
        {"Date/Time:=2009/1/2 3:4", "ParseDateTime: Min syntax error"},
        {"Date/Time:=2009/1/2 3:4:", "ParseDateTime: sec syntax error"},
        {"Date/Time:=2009/2/29 3:4:5", "ParseDateTime: no such date"},
        {"Date/Time:=2009/65537/2 3:4:5", "ParseDateTime: no such date"},
        {"Date/Time:=1600/12/31 23:59:59", "ParseDateTime: no such date"},
        {"Date/Time:=30828/1/1 0:0:0", "ParseDateTime: no such date"},
    };
    const std::string file = ToUtf8(FileHolding("secret"));
    // The first record fills each limit exactly and must pass.
    std::string lines = "<Record>\nName:=" + x(48) + "\nTelephone:=" + x(20) + "\nAddress:=" + x(511) +
                        "\nNotes:=" + x(511) + "\nCategory:=6\nDate/Time:=2000/1/1 0:0:0\n";
    Texts expected{kInserted};
    for (const auto& [line, message] : cases) {
        // The broken line follows a name, a date and files, and good fields follow it, none of
        // which may revive the record. The nameless record after it has a fresh date, so a name
        // leaking into it would show up as one more insertion.
        lines += "<Record>\nName:=cancelled\nDate/Time:=\nPhoto:=" + file + "\nAudio stream:=" + file + '\n' + line +
                 "\nTelephone:=1\nAddress:=2\nNotes:=3\n<Record>\nDate/Time:=\n";
        // Here the broken line comes last in a record without a name. It is still reported, hence
        // two messages for each case.
        lines += "<Record>\nPhoto:=" + file + "\nTelephone:=1\nAddress:=2\nNotes:=3\n" + line + '\n';
        expected.insert(expected.end(), {message, message});
    }
    expected.push_back(kInserted);
    EXPECT_EQ(Import(lines + "<Record>\nName:=last\nDate/Time:=\n"), expected);
    ASSERT_EQ(Stored(), (Texts{x(48) + "||", "last||"}));
    const CVestigaItem last = Records().back();
    EXPECT_EQ(Format(u"%s%s%s", last.GetPhone(), last.GetAddress(), last.GetNote()), u"");
}

TEST_F(Importer, InsertsTheLastRecordHoweverTheFileEnds) {
    // The endings are: no line end, one line end, an empty line, an unknown line, and a line of
    // two characters that hides the record after it. "<Del-All>" empties the store for each round.
    for (const std::string ending : {"", "\n", "\n\n", "\nthe end\n", "\nab\n<Record>\nName:=unread\nDate/Time:=\n"}) {
        EXPECT_EQ(Import("<Del-All>\n<Record>\nDate/Time:=\nName:=last" + ending), Texts{kInserted}) << ending;
        EXPECT_EQ(Stored(), Texts{"last||"});
    }
}

TEST_F(Importer, DeletesOnlyWhereTheFileSaysSo) {
    // All eleven records name the same photo, yet the store keeps a separate copy for each, as the
    // count of attached files shows below.
    const std::string photo = ToUtf8(FileHolding("p"));
    std::string lines;
    for (int id = 1; id <= 11; ++id)
        lines += "<Record>\nName:=" + std::to_string(id) + "\nPhoto:=" + photo + "\nDate/Time:=\n";
    Import(lines);

    // Ids are hexadecimal: "A" is record 10 and "b." is record 11. The items outside the section
    // do nothing, nor does "<Del-All>" when it isn't on the first line, so nine of eleven remain.
    EXPECT_EQ(
        Import("Item := 1\n<Del-All>\n<Del-Velmo-Partial>\nItem := A\n  Item :=b.\n</Del-Velmo-Partial>\nItem := 2\n"),
        Texts{});
    EXPECT_THAT(Stored(), testing::AllOf(testing::SizeIs(9), testing::Contains("1|p|"), testing::Contains("9|p|")));
    EXPECT_EQ(AttachedFiles().size(), 9u);

    // There is no record 2A, which is 42. That failure stops the parse, so record 1 survives and
    // the pending record is not inserted.
    EXPECT_EQ(Import("<Record>\nName:=pending\n<Del-Velmo-Partial>\nItem := 2A\nItem := 1\n"),
              Texts{"ParseFile: Delete Partial Failed."});
    EXPECT_EQ(Stored().size(), 9u);

    Import("<Del-All>\n");
    EXPECT_EQ(Stored(), Texts{});
    EXPECT_EQ(AttachedFiles(), Texts{});
}

TEST_F(Importer, ReadsTheLastFileThatIsNamed) {
    EXPECT_EQ(Run(), Texts{" TxtParser::ReadFile: can not open the txt file."});
    WritePhoneFile(u"\\My Documents\\my places.txt", InputFile("<Record>\nName:=named\n"));
    // The second path wins over the first, which was never written and would give the message
    // above.
    EXPECT_EQ(Run({"\\other.txt", "\\My Documents\\my places.txt", "ignored"}), Texts{kInserted});
}

TEST_F(Importer, RefusesAFileTooLargeToHold) {
    constexpr std::uintmax_t kTebibyte = std::uintmax_t(1) << 40;
    WritePhoneFile(kDefaultFile, InputFile("<Record>\nName:=unread\n"));
    // Sparse: it takes no room on the disk.
    std::filesystem::resize_file(HostPath(kDefaultFile), kTebibyte);
    // The file still begins with a good record, so an empty store shows that nothing was read from
    // it.
    EXPECT_EQ(Run(), Texts{"TxtParser::ReadFile: the txt file is out of length."});
    EXPECT_EQ(Stored(), Texts{});
}

TEST_F(Importer, LeavesStoredRecordsAloneWhenTheFileIsCutOrCorrupt) {
    // The name comes last, so a file cut before it inserts nothing. One cut within the name has
    // the stored record's date and clashes with it.
    const std::string lines = "<Record>\nDate/Time:=2009/1/2 3:4:5\nGeo-code:=nan,1e999\nCategory:=1\nName:=kept\n";
    Import(lines + "Photo:=" + ToUtf8(FileHolding("photo")));
    const std::string whole = InputFile(lines);
    // A fixed seed damages the same bytes in the same way on every run.
    std::mt19937 random(1);
    // The step is odd, so the damage falls on both the low and the high bytes of the UTF-16 units.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        std::string corrupt = whole;
        corrupt[size] = static_cast<char>(random());
        for (const std::string& bytes : {whole.substr(0, size), corrupt}) {
            WritePhoneFile(kDefaultFile, bytes);
            Run();
        }
    }
    // A damaged date may add further records, so only the presence of the kept one is checked.
    EXPECT_THAT(Stored(), testing::Contains("kept|photo|"));
}

TEST_F(Importer, KeepsEveryRecordThatItReportedWhenItIsKilled) {
    std::string lines;
    Texts all;
    for (int number = 0; number < CVestigaMgr::kMaxRecords; ++number) {
        const std::string name = std::to_string(number), photo = "photo " + name;
        lines += "<Record>\nName:=" + name + "\nDate/Time:=\nPhoto:=" + ToUtf8(FileHolding(photo)) + '\n';
        all.push_back(name + '|' + photo + '|');
    }
    WritePhoneFile(kDefaultFile, InputFile(lines));

    // The number of messages to wait for before the kill. With 0 any output at all is enough, so
    // the kill can come before the first insertion.
    for (const std::size_t reports : {0, 0, 1, 2, 5, 10, 20}) {
        if (GetFileAttributesW(kDataFolder))
            std::filesystem::remove_all(HostPath(kDataFolder));
        Command importer({SystemProgram("Vestiga_ParserConfigFile")});
        ASSERT_TRUE(
            WaitUntil([&] { return !importer.Errors().empty() && Messages(importer.Errors()).size() >= reports; }));
        importer.Signal(SIGKILL);
        // Counted from the final output, since more records may be reported between the last look
        // and the kill.
        const std::size_t reported = std::ranges::count(Messages(importer.Wait().errors), kInserted);

        const Texts stored = Stored();
        // A record may be stored without its report having got out, but not the other way round.
        // What is stored must also be an unbroken run from the start of the input.
        EXPECT_GE(stored.size(), reported);
        EXPECT_EQ(stored, Texts(all.begin(), all.begin() + std::ssize(stored)));
        // Stored has opened the store again by now, and after that no backup may be left.
        EXPECT_FALSE(GetFileAttributesW(kVolume + u".bak"));
    }
}

}  // namespace
