/*
 * Checks the registry through its public calls, and its recovery by letting the peer program run
 * as a second process on the same state. The tests of defaults write a .reg file, run the peer and
 * then look at what the store holds.
 */
#include <gmock/gmock.h>

#include "platform/base/Host.h"
#include "platform/base/Registry.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

using testing::ElementsAre;

TEST(Registry, KeepsEachTypeUnderAnyNameAndCase) {
    // The quote and the SQL after it would break any statement that took the name into its text
    // instead of binding it.
    const std::u16string name = u"München'; DROP TABLE value; --";
    const RegistryValue values[] = {DWORD{0xFFFFFFFF}, u"12", u"", std::vector<BYTE>{0, 1}, std::vector<BYTE>{}};
    for (const RegistryValue& value : values) {
        ASSERT_TRUE(RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Test", name, value));
        const HKEY key = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"\\SOFTWARE\\test").value();
        // "München" has seven characters, so substr(7) keeps the rest of the name as it was. Only
        // the first word changes case, and its Ü needs folding beyond ASCII.
        EXPECT_EQ(RegQueryValueExW(key, u"MÜNCHEN" + name.substr(7)), value);
    }
    // The loop leaves the empty byte vector as the last value written, so a read as a DWORD must
    // find nothing that suits it.
    EXPECT_FALSE(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"Software\\Test", name));
    EXPECT_FALSE(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Test"));
}

TEST(Registry, DeletesAKeyWithAllUnderIt) {
    RegistrySetValue(HKEY_CURRENT_USER, u"Top\\Gone\\Deep", u"Value", DWORD{1});
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Top\\Kept");

    EXPECT_TRUE(RegDeleteKeyW(HKEY_CURRENT_USER, u"top\\gone"));
    // The key went with the first call, so the same call now has nothing to delete and fails.
    EXPECT_FALSE(RegDeleteKeyW(HKEY_CURRENT_USER, u"top\\gone"));
    EXPECT_THAT(RegEnumKeys(RegOpenKeyExW(HKEY_CURRENT_USER, u"Top").value()), ElementsAre(u"Kept"));
    EXPECT_FALSE(RegistryGetDWORD(HKEY_CURRENT_USER, u"Top\\Gone\\Deep", u"Value"));
}

TEST(Registry, TakesNewDefaultsButKeepsWhatTheUserChanged) {
    const std::string first = "[HKLM\\Test]\nChanged = 1\nDeleted = 2\n";
    WritePhoneFile(u"\\Windows\\Registry\\test.reg", first);
    const HKEY key = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Test").value();
    EXPECT_TRUE(RegSetValueExW(key, u"Changed", DWORD{5}));
    EXPECT_TRUE(RegDeleteValueW(key, u"Deleted"));

    WritePhoneFile(u"\\Windows\\Registry\\test.reg", first + "\"New one\" = \"a = b\"\n");
    ASSERT_EQ(RunCommand({TestPeer("base_peer")}).exitCode, 0);

    using Entry = std::pair<std::u16string, RegistryValue>;
    // The file still says Changed = 1 and Deleted = 2. The user's 5 must win, the deleted value
    // must stay away, and only the new line may add an entry.
    EXPECT_THAT(RegEnumValues(key), ElementsAre(Entry{u"Changed", DWORD{5}}, Entry{u"New one", u"a = b"}));
}

TEST(Registry, ReturnsToItsDefaultsWhenItIsDamaged) {
    constexpr std::size_t kPage = 4096;
    WritePhoneFile(u"\\Windows\\Registry\\test.reg", "[HKLM\\Test]\nDefault = 1\n");
    const std::string file = host::StateFolder() / "registry.db";
    ASSERT_EQ(RunCommand({TestPeer("base_peer")}).exitCode, 0);
    const std::string whole = ReadHostFile(file);
    // No backup may exist yet, or the check in the loop could not tell that the damage caused it.
    ASSERT_FALSE(std::filesystem::exists(file + ".bak"));

    // The cases are a file of 4096 bytes that is no database, one cut off after two pages, and one
    // whose second page alone is overwritten. The last needs a store of at least two pages, since
    // substr throws when it starts past the end.
    const std::string cases[] = {
        std::string(kPage, 'x'),
        whole.substr(0, 2 * kPage),
        whole.substr(0, kPage) + std::string(kPage, 'x') + whole.substr(2 * kPage),
    };
    for (const std::string& damaged : cases) {
        WriteHostFile(file, damaged);
        EXPECT_EQ(RunCommand({TestPeer("base_peer")}).exitCode, 0);
        EXPECT_EQ(RunCommand({"sqlite3", file, "PRAGMA integrity_check; SELECT data FROM value WHERE name = 'Default'"})
                      .output,
                  "ok\n1\n");
        // The backup must hold this round's damaged bytes, so each recovery has to replace the
        // backup of the round before.
        EXPECT_TRUE(ReadHostFile(file + ".bak") == damaged);
    }
}
