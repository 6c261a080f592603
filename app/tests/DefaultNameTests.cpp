/*
 * Checks the numbered default names, whose counters are kept in the registry for each prefix, and
 * the lookup of country names in a text table on the phone image.
 */
#include <gtest/gtest.h>

#include "app/CountryTable.h"
#include "app/VGDefaultNameProvider.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr WCHAR kEnglishTable[] = u"\\Windows\\ZR_0409_MccTable.txt";

std::string NextName(std::u16string_view prefix) {
    return ToUtf8(VGDefaultNameProvider::MakeDefaultName(prefix));
}

std::string Country(DWORD code) {
    return ToUtf8(ReadCountryNameByMCC(code).value_or(u"(none)"));
}

TEST(DefaultNames, CountForEachPrefixAndStartAgainAfter999) {
    EXPECT_EQ(NextName(u"Munich"), "Munich 001");
    // A format sign in a place name has to come through as plain text.
    EXPECT_EQ(NextName(u"東京 %s"), "東京 %s 001");
    EXPECT_EQ(NextName(u"Munich"), "Munich 002");

    // The stored value is the last number used, so 998 leads to 999 and then back to 001.
    RegistrySetValue(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga\\DefaultNameIndexes", u"Munich", DWORD{998});
    EXPECT_EQ(NextName(u"Munich"), "Munich 999");
    EXPECT_EQ(NextName(u"Munich"), "Munich 001");
}

TEST(CountryTable, TakesTheLastWholeLineOfACode) {
    // Covers a repeated code, 208 without a separator, 214 without a name, and a last line without
    // a line break.
    const std::u16string_view table = u"\uFEFF262;Old\r\n\r\n208\r\n214;\r\n262;Germany\r\n384;Côte d’Ivoire";
    WritePhoneFile(kEnglishTable, {reinterpret_cast<const char*>(table.data()), table.size() * sizeof(WCHAR)});
    EXPECT_EQ(Country(262), "Germany");
    EXPECT_EQ(Country(384), "Côte d’Ivoire");
    for (const DWORD code : {0, 208, 214, 999})
        EXPECT_EQ(Country(code), "(none)") << code;
}

TEST(CountryTable, MayBeMissing) {
    EXPECT_EQ(Country(262), "Germany");
    RemoveFromImage(kEnglishTable);
    EXPECT_EQ(Country(262), "(none)");
}

}  // namespace
