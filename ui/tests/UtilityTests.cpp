/*
 * Checks the small helper classes for texts, lists, files, the registry and debug output one by
 * one, each test standing alone. The return values matter as much as the stored data, since they
 * tell callers whether something was added, found, written or refused.
 */
#include <gmock/gmock.h>

#include "tests/support/Sandbox.h"
#include "ui/util/AttributeList.h"
#include "ui/util/BufferedFile.h"
#include "ui/util/DebugLog.h"
#include "ui/util/RegKey.h"
#include "ui/util/WString.h"

using testing::ContainsRegex;
using testing::ElementsAre;

TEST(WString, IsHashedAndComparedByItsText) {
    WString text(u"  ab");
    text.Append(u"c \t");
    text.Trim();
    // Each step multiplies by 31 and adds the next character: (97 * 31 + 98) * 31 + 99 = 96354 for
    // "abc".
    EXPECT_EQ(text.GetHashCode(), 96354);
    EXPECT_TRUE(text.Equals(WString(u"abc")));
    EXPECT_FALSE(text.Equals(WString(u"ABC")));
    // Both are empty, but objects of different classes are never equal here.
    EXPECT_FALSE(WString().Equals(StringList()));
}

TEST(StringList, StaysSortedAndUniqueWithoutRegardToCase) {
    StringList list;
    EXPECT_TRUE(list.AddSorted(u"Beta"));
    EXPECT_TRUE(list.AddSorted(u"gamma"));
    EXPECT_TRUE(list.AddSorted(u"alpha"));
    // Differs from an entry in case alone, so it counts as a duplicate and the first spelling
    // stays.
    EXPECT_FALSE(list.AddSorted(u"ALPHA"));
    EXPECT_FALSE(list.RemoveSorted(u"delta"));
    EXPECT_TRUE(list.RemoveSorted(u"GAMMA"));

    StringList all;
    all.Add(u"first");
    // Merge answers how many entries moved, leaves the source empty, and appends behind what is
    // already there without sorting.
    EXPECT_EQ(all.Merge(list), 2);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_THAT(std::vector(all.begin(), all.end()), ElementsAre(u"first", u"alpha", u"Beta"));
}

TEST(AttributeList, SetsAndRemovesTheFirstOfExactlyThatName) {
    AttributeList list;
    list.Add({u"a", u"1"});
    list.Add({u"a", u"2"});
    // No entry is spelled exactly so, and a third is added. The next call replaces the first of
    // two equal names and leaves the second alone.
    EXPECT_EQ(list.Set({u"A", u"3"}), 3);
    EXPECT_EQ(list.Set({u"a", u"4"}), 1);
    // Searching ignores case, unlike Set and Remove: it meets the lower-case entry first and
    // answers 4 rather than 3.
    EXPECT_EQ(list.FindValue(u"A"), u"4");
    EXPECT_TRUE(list.Remove(u"a"));
    EXPECT_EQ(list.Next(), (Attribute{u"a", u"2"}));
    EXPECT_EQ(list.Next(), (Attribute{u"A", u"3"}));
    EXPECT_EQ(list.Next(), std::nullopt);
}

TEST(AttributeList, LoadStaysInStepAfterALongTextAndStopsAtTheEndOfTheStream) {
    AttributeList saved, loaded;
    // A value of this length is not kept and loads as empty, yet its characters have to be
    // skipped, or the next entry would be read from the middle of them.
    saved.Add({u"long", std::u16string(700, u'x'), 1});
    saved.Add({u"next", u"value", 2});
    BufferedFile file;
    ASSERT_TRUE(file.Open(u"\\list", CREATE_ALWAYS, FileAccess::Write));
    ASSERT_TRUE(saved.Save(file) && file.Close());

    ASSERT_TRUE(file.Open(u"\\list", OPEN_EXISTING, FileAccess::Read));
    EXPECT_TRUE(loaded.Load(file));
    EXPECT_EQ(loaded.GetAt(0), (Attribute{u"long", u"", 1}));
    EXPECT_EQ(loaded.GetAt(1), (Attribute{u"next", u"value", 2}));
    // A file that is still open refuses to be opened again.
    file.Close();

    WritePhoneFile(u"\\list", "\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F and no more");
    ASSERT_TRUE(file.Open(u"\\list", OPEN_EXISTING, FileAccess::Read));
    EXPECT_FALSE(loaded.Load(file));
    // The list still held two entries from the load before; a failed load leaves it empty.
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST(BufferedFile, WritesLinesOfUtf16ToTheFileThatWasOpenedFirst) {
    BufferedFile file;
    EXPECT_EQ(file.WriteLine(u"closed"), 0);
    ASSERT_TRUE(file.Open(u"\\first", CREATE_ALWAYS, FileAccess::Write));
    // Refused without side effects: the first file stays open and the second is not even created.
    EXPECT_FALSE(file.Open(u"\\second", CREATE_ALWAYS, FileAccess::Write));
    file.WriteBOM();
    // Three characters, x and the line end, at two bytes each.
    EXPECT_EQ(file.WriteLine(u"x"), 6);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    // The length is given because the text contains zero bytes: 2 for the byte order mark and 6
    // for the line.
    EXPECT_EQ(ReadPhoneFile(u"\\first"), std::string("\xFF\xFEx\0\r\0\n\0", 8));
    EXPECT_FALSE(PathExists(u"\\second"));
}

TEST(RegKey, ReadsByTypeAndDeletesOnlyWhenOpen) {
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Test", u"Number", DWORD{7});
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Test\\Child", u"Text", u"seven");
    EXPECT_EQ(RegKey(HKEY_LOCAL_MACHINE, u"Test\\Child").GetString(u"Text"), u"seven");
    EXPECT_FALSE(RegKey(HKEY_LOCAL_MACHINE, u"Absent").EnumSubKeys());

    RegKey key(HKEY_LOCAL_MACHINE, u"Test");
    // Constructing the object does not open the key, so deleting fails. The reads that follow open
    // it, and the same call then succeeds.
    EXPECT_FALSE(key.DeleteValue(u"Number"));
    EXPECT_EQ(key.GetDWORD(u"Number", 1), 7);
    // A value of another type is treated like a missing one.
    EXPECT_EQ(key.GetString(u"Number", u"fallback"), u"fallback");
    EXPECT_EQ(key.EnumSubKeys()->GetAt(0), u"Child");
    EXPECT_TRUE(key.DeleteValue(u"Number"));
    EXPECT_EQ(key.GetDWORD(u"Number", 1), 1);
    // Takes the subkey with it, and the key cannot be opened afterwards.
    EXPECT_TRUE(key.DeleteKey());
    EXPECT_FALSE(key.Open());
}

TEST(DebugLog, NamesTheJournalAndTheCallersFileAndCutsTheTrace) {
    const DebugOutput output;
    LogFailure(u"detail");
    DebugTrace(u"%s", std::u16string(300, u'x'));
    // Time of day, then the text, the source file without its extension, and the line number.
    EXPECT_THAT(output.Text(), ContainsRegex("[0-9:]{8} VelmoVestiga: elog detail UtilityTests [0-9]+\n"));
    // Of the 300 characters 242 remain.
    EXPECT_THAT(output.Text(), ContainsRegex("\\[VelmoVestiga\\] x{242}\r?\n"));
}
