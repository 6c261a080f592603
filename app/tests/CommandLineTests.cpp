/*
 * Checks how a command line is parsed into its fields: which tags and values are recognised, what
 * a second Parse resets, and which tokens end the parsing early.
 */
#include <gtest/gtest.h>

#include "app/VGCommandLine.h"
#include "platform/base/Text.h"

namespace {

VGCommandLine Parsed(std::u16string_view text) {
    VGCommandLine line;
    line.Parse(text);
    return line;
}

TEST(CommandLine, ReadsEveryTagAndForgetsTheLineBefore) {
    // The value 7x must give 7, and a quoted path may hold spaces and text that looks like a tag.
    // The folder and the photo share one path, and the later one wins.
    VGCommandLine line = Parsed(
        uR"(-from:Mosaro -task:view_detail -category:2 -record_index:7x -record_id:42 )"
        uR"(-sort_method:0 -folder:\Old -photo:"\My Pictures\a -b:c.jpg")");
    EXPECT_EQ(line.from, VGCommandLine::FROM_MOSARO);
    EXPECT_EQ(line.task, VGCommandLine::TASK_VIEW_DETAIL);
    EXPECT_EQ(line.category, VG_CATEGORY_DINING);
    EXPECT_EQ(line.recordIndex, 7u);
    EXPECT_EQ(line.recordId, 42u);
    EXPECT_EQ(line.sortMethod, VG_SORT_BY_NAME);
    EXPECT_EQ(ToUtf8(line.path), R"(\My Pictures\a -b:c.jpg)");

    // The same object is parsed again, so fields not named in the new line have to return to their
    // defaults.
    line.Parse(u"-task:create_record");
    EXPECT_EQ(line.from, VGCommandLine::FROM_NONE);
    EXPECT_EQ(line.sortMethod, VG_SORT_NEWEST_FIRST);
    EXPECT_TRUE(line.NeedsCamera());
}

TEST(CommandLine, IgnoresCaseOnlyInTheButtonsName) {
    EXPECT_EQ(Parsed(u"-from:vgbutton").from, VGCommandLine::FROM_VG_BUTTON);
    EXPECT_EQ(Parsed(u"-from:startmenu").from, VGCommandLine::FROM_NONE);
    EXPECT_EQ(Parsed(u"-task:TEST").task, VGCommandLine::TASK_NONE);
    EXPECT_EQ(Parsed(u"-Task:test").task, VGCommandLine::TASK_NONE);
}

TEST(CommandLine, PassesOverUnknownTokensAndStopsAtMalformedOnes) {
    // Each token stands between two good ones. The category before it always counts; a record id
    // of 0 shows that parsing stopped at the token. The limits are 31 characters for a tag and 259
    // for a value.
    const struct {
        std::u16string token;
        bool goesOn;
    } cases[] = {
        {u"-colour:red", true},
        {u"-task:fly", true},
        {u"-photo:", true},
        {u"-" + std::u16string(31, u't') + u":1", true},
        {u"-" + std::u16string(32, u't') + u":1", false},
        {u"-photo:" + std::u16string(259, u'v'), true},
        {u"-photo:" + std::u16string(260, u'v'), false},
        {u"-photo:\"unclosed", false},
    };
    for (const auto& [token, goesOn] : cases) {
        const VGCommandLine line = Parsed(u"-category:3 " + token + u" -record_id:9");
        EXPECT_EQ(line.category, VG_CATEGORY_LEISURE) << ToUtf8(token);
        EXPECT_EQ(line.recordId, goesOn ? 9u : 0u) << ToUtf8(token);
    }
}

}  // namespace
