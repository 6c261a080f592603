/*
 * Checks that with German set, strings and bars come from the 0407 files, and from the 0409 files
 * where the German ones lack them.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/shell/Menu.h"
#include "platform/shell/Resources.h"
#include "tests/support/Sandbox.h"

namespace {

TEST(Resources, ComeInTheUsersLanguageOrElseInEnglish) {
    setenv("LC_ALL", "de_DE.UTF-8", true);
    // A backslash with n becomes a line break, but the one in \Temp stays. Number 4 has an empty
    // text, which differs from the missing 3.
    WritePhoneFile(u"\\Windows\\shell_tests.0409.strings", "# 3 no text\n1 Yes\n2 Two\\nlines in \\Temp\n\n4\n");
    // Neither the byte order mark nor the carriage return may end up in the text.
    WritePhoneFile(u"\\Windows\\shell_tests.0407.strings",
                   "\xEF\xBB\xBF"
                   "1 Schön\r\n");
    WritePhoneFile(u"\\Windows\\shell_tests.0409.menus", "bar 1\n  5 Back\nbar 2\n  6 Done\n");
    WritePhoneFile(u"\\Windows\\shell_tests.0407.menus", "bar 2\n  6 Fertig\n");

    EXPECT_EQ(LoadStringW(nullptr, 1), u"Schön");
    EXPECT_EQ(LoadStringW(nullptr, 2), u"Two\nlines in \\Temp");
    EXPECT_EQ(LoadStringW(nullptr, 3), std::nullopt);
    EXPECT_EQ(LoadStringW(nullptr, 4), u"");
    EXPECT_EQ(LoadBar(1).value().items.at(0).text, u"Back");
    // The German bar replaces the English one and is not added to it.
    EXPECT_EQ(LoadBar(2).value().items.size(), 1u);
    EXPECT_EQ(LoadBar(2).value().items.at(0).text, u"Fertig");
    EXPECT_FALSE(LoadBar(3));
}

}  // namespace
