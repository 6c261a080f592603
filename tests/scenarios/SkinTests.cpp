// The screens under skins that someone else has written.

#include <regex>

#include "tests/scenarios/Journal.h"

namespace {

// One way to spoil a skin: a regular expression and what takes the place of its matches. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Damage {
    const char* name;
    const char* pattern;
    const char* replacement;
};

// Takes a quoted value only if it is one whole number, so w="53" is changed, but a colour such as
// clr="28,37,41" is not.
constexpr char kNumber[] = R"(="-?\d+")";

// In the last two, $1 puts back what the pattern caught: the attribute's name, or the slash, so
// that </text> becomes </unknown>.
constexpr Damage kDamages[] = {
    {"ZeroValues", kNumber, R"(="0")"},
    {"NegativeValues", kNumber, R"(="-7")"},
    {"HugeSizes", R"( (w|h|itemheight|border|fsize)="\d+")", R"( $1="2147483647")"},
    {"NoGroups", R"(<(/?)(text|button|icon|hseparator|colorblock|editbox)>)", "<$1unknown>"},
};

class DamagedSkin : public testing::TestWithParam<Damage> {
protected:
    // Runs before the test's body, so every page is spoilt before the journal starts. The empty
    // prefix stands for the main skin, vg_skin_p.xml.
    DamagedSkin() {
        for (const std::u16string page : {u"", u"cv_", u"lv_", u"dv2_", u"ev2_", u"pv2_"}) {
            const std::u16string path = u"\\Windows\\vg_skin_" + page + u"p.xml";
            const std::string skin = ReadPhoneFile(path);
            // A page that could not be read would otherwise be written back empty, and the test
            // would try another damage than the one it names.
            EXPECT_NE(skin, "");
            WritePhoneFile(path, std::regex_replace(skin, std::regex(GetParam().pattern), GetParam().replacement));
        }
    }
};

// Keys and commands lead from screen to screen, since a tap needs a place that the damaged layout
// may have moved.
TEST_P(DamagedSkin, LeavesEveryScreenToBeReachedByTheKeys) {
    StoreRecords({{.name = "A", .category = VG_CATEGORY_FAVORITE, .photo = PlainPhoto(RGB(200, 30, 30))}});
    Journal journal({"--camera", CameraScene(RGB(30, 60, 200)), "--gpsd", "127.0.0.1:1"});
    journal.AwaitScreen("CategoryView");
    journal.Key("enter");
    journal.AwaitScreen("ListView");
    journal.Key("enter");
    journal.AwaitScreen("DetailView");
    journal.Do(IDM_DETAIL_EDIT);
    journal.AwaitScreen("EditView");
    journal.Key("down");
    journal.Type("b");
    journal.Do(IDM_EDIT_DONE);
    journal.AwaitScreen("DetailView");
    journal.Do(IDM_DETAIL_BACK);
    journal.Do(IDM_LIST_NEW);
    journal.TakePhoto();
    journal.AwaitScreen("PostcardView");
    journal.Stop();
    journal.AwaitExit();
}

INSTANTIATE_TEST_SUITE_P(, DamagedSkin, testing::ValuesIn(kDamages), [](const auto& info) { return info.param.name; });

constexpr char16_t kMainSkin[] = u"\\Windows\\vg_skin_p.xml";

/// A copy of the built-in file, edited as a user might.
void EditSkin(std::u16string_view path, const std::string& pattern, const std::string& replacement,
              const std::string& signature = "") {
    const std::string skin = ReadPhoneFile(std::u16string(path));
    const std::string edited = std::regex_replace(skin, std::regex(pattern), replacement);
    // A pattern that matches nothing would leave the built-in skin in use. The assertion ends this
    // function, not the test that called it.
    ASSERT_NE(edited, skin);
    WritePhoneFile(std::u16string(path), signature + edited);
}

TEST(UsersSkin, TakesEffectAlsoWhenSavedWithASignature) {
    constexpr COLORREF kPurple = RGB(110, 40, 140);
    EditSkin(kMainSkin, R"( clr="28,37,41")", R"( clr="110,40,140")", "\xEF\xBB\xBF");
    Journal journal;
    journal.AwaitScreen("CategoryView");
    // The first row is selected, and has a colour of its own.
    constexpr int kRowHeight = 53;
    const RECT secondName = RECT::At(60, kBarHeight + kRowHeight, 120, kRowHeight);
    // One purple pixel is enough, as the letters cover little of the row.
    EXPECT_TRUE(WaitUntil([&] { return journal.Shoot("skin-purple").Count(secondName, kPurple) > 0; }));
}

TEST(UsersSkin, ThatCannotBeReadIsNamedBeforeTheJournalEnds) {
    constexpr POINT kIdleScreenButton{120, 230};
    // A quote left open, which the reading notices only at the end of the file.
    EditSkin(kMainSkin, R"((<titlebar[^>]*) fweight="500")", R"($1 fweight="500)");
    Journal journal;
    for (int start = 0; start < 2; ++start) {
        // The idle screen's button starts the journal again, which fails the same way.
        if (start > 0)
            journal.TapAt(kIdleScreenButton);
        journal.AwaitMessage(IDS_SKIN_START_FAILED, {"vg_skin_p.xml"});
        journal.Shoot("skin-cannot-be-read");
        journal.Do(IDOK);
        journal.AwaitLog("WinMain e end.");
        ASSERT_TRUE(journal.WaitForFront("Idle"));
    }
}

TEST(UsersSkin, ForAScreenThatCannotBeReadIsNamedWhenTheScreenIsAskedFor) {
    // The main skin stays whole, so the journal starts and shows its categories; the message comes
    // when the enter key asks for the list.
    WritePhoneFile(u"\\Windows\\vg_skin_lv_p.xml", "");
    Journal journal;
    journal.AwaitScreen("CategoryView");
    journal.Key("enter");
    journal.AwaitMessage(IDS_SKIN_SCREEN_FAILED, {"vg_skin_lv_p.xml"});
    journal.Do(IDOK);
    // The failure costs the list and not the journal, which still takes the command that ends it.
    ASSERT_TRUE(journal.WaitForFront(Journal::kWindowClass));
    journal.Do(IDM_CATEGORY_BACK);
    journal.AwaitExit();
}

}  // namespace
