/*
 * Checks the country code from two sides: the radio layer's answer with and without a code in the
 * run options, and the text of the phone's table of country names.
 */
#include <cstring>

#include <gmock/gmock.h>

#include "platform/base/RunOptions.h"
#include "platform/base/Text.h"
#include "platform/location/Radio.h"
#include "tests/support/Sandbox.h"

namespace {

TEST(Radio, AnswersWithTheCodeOfTheRunAndWithAnErrorWithoutOne) {
    const struct {
        unsigned mcc;
        RilResult result;
        std::optional<DWORD> code;
    } cases[] = {{262, RIL_RESULT_OK, 262}, {0, RIL_RESULT_ERROR, std::nullopt}};
    for (const auto& expected : cases) {
        const host::RunLease lease({.mcc = expected.mcc});
        HRESULT answeredId = 0;
        HRIL radio = RIL_Initialize([&](RilResult result, HRESULT id, const RILCELLTOWERINFO* info) {
            EXPECT_EQ(result, expected.result);
            EXPECT_EQ(info ? std::optional(info->dwMobileCountryCode) : std::nullopt, expected.code);
            answeredId = id;
        });
        const HRESULT id = RIL_GetCellTowerInfo(radio);
        // Waits for the answer, so the callback is done with the local variables and answeredId
        // can be read below without a lock.
        RIL_Deinitialize(radio);

        EXPECT_GT(id, 0);
        EXPECT_EQ(answeredId, id);
        // The handle is empty by now, which makes a further request fail.
        EXPECT_TRUE(FAILED(RIL_GetCellTowerInfo(radio)));
    }
}

TEST(CountryTable, NamesCountriesAsPeopleDo) {
    const std::string bytes = ReadPhoneFile(u"\\Windows\\ZR_0409_MccTable.txt");
    // The file is UTF-16, so two bytes make one unit.
    std::u16string table(bytes.size() / sizeof(WCHAR), 0);
    std::memcpy(table.data(), bytes.data(), table.size() * sizeof(WCHAR));

    EXPECT_TRUE(table.starts_with(u"\uFEFF202;Greece\r\n"));
    // The line breaks on both sides make each match a whole line, so "262;Germany" would not be
    // found inside a longer entry.
    for (const char* line : {"262;Germany", "234;United Kingdom", "310;United States", "450;South Korea",
                             "612;Côte d'Ivoire", "630;Democratic Republic of the Congo"})
        EXPECT_THAT(ToUtf8(table), testing::HasSubstr(std::string("\n") + line + "\r\n"));
}

}  // namespace
