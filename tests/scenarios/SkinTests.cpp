// The screens under skins that someone else has written.

#include <regex>

#include "tests/scenarios/Journal.h"

namespace {

struct Damage {
    const char* name;
    const char* pattern;
    const char* replacement;
};

constexpr char kNumber[] = R"(="-?\d+")";

constexpr Damage kDamages[] = {
    {"ZeroValues", kNumber, R"(="0")"},
    {"NegativeValues", kNumber, R"(="-7")"},
    {"HugeSizes", R"( (w|h|itemheight|border|fsize)="\d+")", R"( $1="2147483647")"},
    {"NoGroups", R"(<(/?)(text|button|icon|hseparator|colorblock|editbox)>)", "<$1unknown>"},
};

class DamagedSkin : public testing::TestWithParam<Damage> {
protected:
    DamagedSkin() {
        for (const std::u16string page : {u"", u"cv_", u"lv_", u"dv2_", u"ev2_", u"pv2_"}) {
            const std::u16string path = u"\\Windows\\vg_skin_" + page + u"p.xml";
            const std::string skin = ReadPhoneFile(path);
            EXPECT_NE(skin, "");
            WritePhoneFile(path, std::regex_replace(skin, std::regex(GetParam().pattern), GetParam().replacement));
        }
    }
};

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

}  // namespace
