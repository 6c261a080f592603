/*
 * Writes small skin files into the test's folder, has one BmpBuilder read them, and checks the
 * controls that come out. A main skin has to be loaded before a page can be built, so most tests
 * go through LoadMain and then BuildCategory, and look the controls up by name. Both helpers
 * overwrite the same file on each call, which lets a test build a page again with other content.
 * SkinConfig is shared by the whole process, unlike the builder, which is new for each test.
 */
#include <regex>

#include <gtest/gtest.h>

#include "platform/base/Locale.h"
#include "tests/support/Sandbox.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpMsgBox.h"
#include "ui/controls/BmpPopupMenu.h"
#include "ui/skin/SkinConfig.h"
#include "ui/tests/Canvas.h"
#include "ui/tests/RecordingHost.h"
#include "ui/tests/TestSkin.h"

namespace {

class Skins : public testing::Test {
protected:
    // Puts the root element around what it is given, so a test passes the inner elements alone. An
    // unbalanced tag among them therefore clashes with the closing root tag.
    bool LoadMain(const std::string& elements) {
        WriteSkinFile(u"main.xml", "<skin>" + elements + "</skin>");
        return builder.LoadMainSkin(kSkinFolder, u"main.xml", {});
    }

    bool BuildCategory(const std::string& groups) {
        WriteSkinFile(u"vg_skin_cv_p.xml", "<skin><category>" + groups + "</category></skin>");
        return builder.BuildCategoryView({});
    }

    // The height of a single letter stands for the size of the font, so tests can compare fonts
    // without knowing pixel sizes.
    int LineHeight(std::u16string_view label) {
        return builder.FindControl<CBmpLabel>(label)->MeasureText(Canvas::kAll, u"x");
    }

    BmpBuilder builder;
};

}  // namespace

TEST_F(Skins, GiveEveryControlOfAPageAndUpdateTheSameOnesLater) {
    ASSERT_TRUE(LoadMain(R"(<font clr="1,2,3"/>)"));
    // The capital X is deliberate: the rectangle below has 1 as its left edge, so attribute names
    // are matched without regard to case.
    ASSERT_TRUE(BuildCategory(R"(<text><category_item X="1" y="2" w="30" h="40"/></text>)"));
    const auto* label = builder.FindControl<CBmpLabel>(u"category_item");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetRect(), RECT::At(1, 2, 30, 40));
    EXPECT_EQ(label->GetSkin().color, RGB(1, 2, 3));
    EXPECT_EQ(label->GetSkin().background, CLR_NONE);
    // The page does not mention this control, yet it exists, with an alpha of 0.
    EXPECT_EQ(builder.FindControl<CBmpColorBlock>(u"category_cb_gray_screen")->GetSkin().alpha, 0);
    // A lookup yields null when the type does not fit, and control names, unlike attribute names,
    // are case-sensitive.
    EXPECT_FALSE(builder.FindControl<CBmpImage>(u"category_item") || builder.FindControl(u"Category_item"));

    // Building again updates the existing objects. Pointers that views took from the builder, like
    // label here, have to survive it.
    ASSERT_TRUE(BuildCategory(R"(<text><category_item x="9"/></text>)"));
    EXPECT_EQ(builder.FindControl(u"category_item"), label);
    EXPECT_EQ(label->GetX(), 9);
}

TEST_F(Skins, ChangeNothingWhenAFileIsUnusable) {
    const DebugOutput output;
    // No main skin has been loaded yet, so even a well-formed page is refused.
    EXPECT_FALSE(BuildCategory(""));
    EXPECT_FALSE(builder.FindControl(u"category_item") || builder.RefreshControls());
    EXPECT_FALSE(LoadMain("<unclosed>"));
    // The first content is not XML at all; the second is well-formed but has no category section.
    for (const char* content : {"x", "<skin><list/></skin>"}) {
        WriteSkinFile(u"vg_skin_cv_p.xml", content);
        EXPECT_FALSE(builder.BuildCategoryView({}));
    }
    EXPECT_FALSE(builder.FindControl(u"category_item"));
    EXPECT_TRUE(output.Has("elog \\Windows\\vg_skin_cv_p.xml BmpBuilder"));
}

TEST_F(Skins, NameTheFileThatTheyCannotUseAndWhereItGoesWrong) {
    const auto faultOf = [this] { return std::pair(builder.GetFault().file, builder.GetFault().line); };
    EXPECT_FALSE(builder.LoadMainSkin(kSkinFolder, u"absent.xml", {}));
    EXPECT_EQ(faultOf(), std::pair(std::u16string(u"absent.xml"), 0));
    EXPECT_FALSE(LoadMain("\n<font>\n"));
    EXPECT_EQ(faultOf(), std::pair(std::u16string(u"main.xml"), 3));

    ASSERT_TRUE(LoadMain(""));
    const struct {
        std::string content;
        int line;
    } pages[] = {{"<skin><list/></skin>", 0}, {"<skin>\n<category>\n<text>\n</category>", 4}, {"", 0}};
    for (const auto& [content, line] : pages) {
        WriteSkinFile(u"vg_skin_cv_p.xml", content);
        EXPECT_FALSE(builder.BuildCategoryView({}));
        EXPECT_EQ(faultOf(), std::pair(std::u16string(u"vg_skin_cv_p.xml"), line)) << content;
    }
}

TEST_F(Skins, TakeFontsFromTheUsersLanguageAndFillBlanksFromTheDefault) {
    // Gives the element name for the current user, such as L0409 for US English.
    const std::string language = ToUtf8(Format(u"L%04X", GetUserDefaultLangID()));
    // The user's own size of 20 has to win over the general 8, and the 50 of a foreign language
    // must be ignored.
    ASSERT_TRUE(LoadMain(R"(<font fsize="8"><L7777 fsize="50"/><)" + language + R"( fsize="20"/></font>)"));
    // The first label has no font attributes, the second a weight but no size. Both should end up
    // with the height of the third, which asks for 20 itself.
    ASSERT_TRUE(BuildCategory(R"(<text>
        <category_item w="1"/><category_item_sel fweight="700"/>
        <category_text_processing fsize="20"/><category_text_percentage fsize="8"/></text>)"));
    EXPECT_FALSE(builder.FindControl<CBmpLabel>(u"category_item")->GetSkin().font);
    EXPECT_EQ(LineHeight(u"category_item"), LineHeight(u"category_text_processing"));
    EXPECT_EQ(LineHeight(u"category_item_sel"), LineHeight(u"category_text_processing"));
    // Sizes 20 and 8 are 2.5 times apart; asking for more than double leaves room for rounding.
    EXPECT_GT(LineHeight(u"category_item"), 2 * LineHeight(u"category_text_percentage"));
}

TEST_F(Skins, LoadEachBitmapOnceUnderANameOfAtMost39Characters) {
    const std::string name(39, 'n');
    ASSERT_TRUE(LoadMain(""));
    // The first name has 40 characters and loses its final x, so both images mean the same file.
    ASSERT_TRUE(BuildCategory("<icon><category_icon_all img=\"" + name + "x\"/><category_icon_others img=\"" + name +
                              "\"/></icon>"));
    const auto* image = builder.FindControl<CBmpImage>(u"category_icon_all");
    // The file does not exist yet. A failed load must not be remembered, because the same image
    // has to find its bitmap once the file is there.
    EXPECT_FALSE(image->GetBitmap());
    WriteBitmap(ToUtf16(name), {1, 1}, kRed);
    EXPECT_TRUE(image->GetBitmap());
    EXPECT_EQ(image->GetBitmap(), builder.FindControl<CBmpImage>(u"category_icon_others")->GetBitmap());
}

TEST_F(Skins, HaveBarHeightsAndOnlyWithTheMapAMessageBox) {
    WriteTestSkin();
    ASSERT_TRUE(builder.LoadMainSkin(kSkinFolder, kTestSkin, {}));
    EXPECT_EQ(SkinConfig::Instance().titleBarHeight, 26);
    // The test skin does give a menubar_height, 1234567, but it is not taken over and the height
    // stays 0.
    EXPECT_EQ(SkinConfig::Instance().menuBarHeight, 0);

    // Both variants now read the same content, message box included, so a missing box can come
    // from the variant alone.
    WriteSkinFile(u"vg_skin_pv_p.xml", ReadPhoneFile(u"\\Windows\\vg_skin_pv2_p.xml"));
    ASSERT_TRUE(builder.BuildPostcardView({}, MapVariant::WithoutMap));
    EXPECT_FALSE(builder.FindControl(u"msgbox"));
    // The second build must not add the box's parts again: two pictures, a title and three buttons
    // make 6.
    for (int round = 0; round < 2; ++round)
        ASSERT_TRUE(builder.BuildPostcardView({}, MapVariant::WithMap));
    EXPECT_EQ(builder.FindControl<CBmpMsgBox>(u"msgbox")->GetControls().GetCount(), 6);

    const DebugOutput output;
    // A skin without a config element sets the heights back to 0, so nothing lingers from the skin
    // before.
    ASSERT_TRUE(LoadMain(""));
    EXPECT_EQ(SkinConfig::Instance().titleBarHeight, 0);
    EXPECT_TRUE(output.Has("Failed to read config element from skin xml."));
}

TEST_F(Skins, WithAbsurdNumbersGiveControlsThatStillDrawAndTakeKeys) {
    // The mask is smaller than the picture it belongs to, so drawing also meets sizes that do not
    // match.
    WriteBitmap(u"big.bmp", {9, 9}, kRed);
    WriteBitmap(u"small.bmp", {1, 1}, kWhite);
    // Zero, negatives and both ends of the 32-bit range, where a careless sum, negation or
    // division would overflow or fail.
    for (const char* number : {"0", "-1", "1", "2147483647", "-2147483648"}) {
        // With an absurd size there may be nothing to draw. The second round keeps 100 by 100, so
        // that the other attributes reach the drawing code.
        for (const std::string place : {R"( x="#" y="#" w="#" h="#")", R"( w="100" h="100")"}) {
            // The text ends with the closing of an element, so each use below puts just a tag name
            // in front of it.
            const std::string values = std::regex_replace(
                place + R"( itemheight="#" rows="#" navi_rows="#" itemshift1="#" itemshift2="#" min_w="#" ui_style="#"
                    fsize="#" fweight="#" align="#" border="#" alpha="#" linestyle="2" img="big.bmp"
                    img_mask="small.bmp" img_top="big.bmp" img_bottom="big.bmp"/>)",
                std::regex("#"), number);
            ASSERT_TRUE(
                LoadMain("<font" + values + "<titlebar" + values + "<listview" + values + "<popupmenu" + values));
            ASSERT_TRUE(BuildCategory("<icon><category_icon_all" + values + "</icon><hseparator><category_separator" +
                                      values + "</hseparator><colorblock><category_cb_gray_screen" + values +
                                      "</colorblock>"));
            WriteSkinFile(u"vg_skin_pv2_p.xml", "<s><postcard><button><postcard_gps" + values +
                                                    "</button></postcard><msgbox" + values + "</s>");
            ASSERT_TRUE(builder.BuildPostcardView({}, MapVariant::WithMap));

            auto& title = *builder.FindControl<CBmpLabel>(u"titlebar");
            title.SetText(u"A wrapped title");
            title.SetWordWrap(true);
            title.SetAutoHeight(true);
            // Enough rows to need scrolling, whatever row height the skin gave.
            builder.FindControl<CBmpListView>(u"listview")->SetItemCount(500);
            builder.FindControl<CBmpPopupMenu>(u"popupmenu")->SetItems({{1}, {2}, {3}});
            const Canvas canvas;
            for (const WCHAR* name : {u"titlebar", u"listview", u"popupmenu", u"category_icon_all", u"postcard_gps",
                                      u"category_separator", u"category_cb_gray_screen", u"msgbox"}) {
                CBmpBase& control = *builder.FindControl(name);
                control.Show(true);
                // Keys come before drawing, so the drawing also has to cope with the selection and
                // scroll position they leave behind.
                for (const UINT key : {VK_DOWN, VK_DOWN, VK_UP})
                    control.OnKeyDown(key, 0);
                control.Draw(canvas, Canvas::kAll);
                RECT dirty{};
                for (const Transition transition : {Transition::MsgBoxZoom, Transition::MenuOpen})
                    control.DrawTransitionFrame(canvas, dirty, transition, 0);
            }
            // Holds even when itemheight is 0 or negative and no sensible number of rows fits.
            EXPECT_GE(builder.FindControl<CBmpListView>(u"listview")->GetLastVisible(), 0);
        }
    }
}
