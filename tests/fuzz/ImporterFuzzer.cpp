// Gives the input to the importer as its text file.

#include "importer/TxtParser.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Sandbox.h"

namespace {

// Feeds bytes to TxtParser as a UTF-16 text file on the phone, then opens the store with a manager
// of its own to see that the import left it readable. The store outlasts a run, so deleting all
// items is both a check and what empties it for the next input. The seeds are built from lines,
// led by a byte order mark.
std::string TextFile(std::initializer_list<std::u16string_view> lines) {
    std::u16string text = u"\uFEFF";
    for (const std::u16string_view line : lines)
        text.append(line).append(u"\r\n");
    // The length is given in bytes, since about every second byte of this text is zero and would
    // end a plain C string.
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(WCHAR)};
}

}  // namespace

std::vector<std::string> Seeds() {
    return {
        TextFile({u"Version:=1", u"Count:=1", u"<Record>", u"Name:=Café 🍜", u"Photo:=\\photo.jpg", u"Category:=2",
                  u"Audio stream:=\\Temp\\..\\photo.jpg", u"Telephone:=089", u"Date/Time:=2009/2/28 13:04:05",
                  u"Address:=Street", u"Notes:=Note", u"Geo-code:=48.137,-11.575e0"}),
        TextFile({u"<Del-All>", u"<Record>", u"Name:=a", u"Date/Time:=", u"<Record>", u"Name:=b", u"<Record>"}),
        TextFile({u"<Del-Velmo-Partial>", u"Item := 2A", u"</Del-Velmo-Partial>", u"<Record>", u"Name:=a"}),
    };
}

void Fuzz(std::string_view input) {
    constexpr std::u16string_view kFile = u"\\input.txt";
    // The first seed names this file as its photo, so it has to exist before the parser runs.
    WritePhoneFile(u"\\photo.jpg", "photo");
    WritePhoneFile(kFile, input);
    // The parser lives no longer than this statement, so it is gone before the manager below opens
    // the store.
    if (TxtParser parser; parser.ReadFile(kFile))
        parser.ParseFile();

    CVestigaMgr manager;
    Require(manager.Init() && manager.refreshItems() == VG_OK, "the store stays readable");
    Require(manager.DeleteAllItems() == VG_OK, "what was imported can be deleted");
}
