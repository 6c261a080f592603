/*
 * Turns dates into text through ICU and reports the host's locale as a Windows language number.
 * GetDateFormatW keeps its formatters in a static map by locale and picture, and has
 * MakeDateFormat build a missing one. Its mutex covers both the lookup and the formatting.
 */
#include "platform/base/Locale.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/uloc.h>

namespace {

std::unique_ptr<icu::SimpleDateFormat> MakeDateFormat(LCID id, std::u16string_view picture) {
    UErrorCode status = U_ZERO_ERROR;
    char name[ULOC_FULLNAME_CAPACITY]{};
    uloc_getLocaleForLCID(id, name, sizeof name, &status);
    const icu::Locale locale(name);

    icu::UnicodeString pattern(picture.data(), picture.size());
    // Without a picture the locale decides order and separators: "yMd" becomes "M/d/y" for US
    // English.
    if (picture.empty()) {
        const std::unique_ptr<icu::DateTimePatternGenerator> patterns(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_SUCCESS(status))
            pattern = patterns->getBestPattern(u"yMd", status);
    }
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    if (U_FAILURE(status))
        return nullptr;
    // The date's fields count as UTC, so any other zone here could shift midnight to the day
    // before.
    format->setTimeZone(*icu::TimeZone::getGMT());
    return format;
}

}  // namespace

LCID GetSystemDefaultLCID() {
    constexpr LCID kInvariant = 0x7F;
    static const LCID host = uloc_getLCID(uloc_getDefault());
    // ICU answers 0 for a locale without a number.
    return host == 0 || host == kInvariant ? kLanguageUsEnglish : host;
}

LANGID GetUserDefaultUILanguage() {
    return LANGID(GetSystemDefaultLCID());
}

LANGID GetUserDefaultLangID() {
    return GetUserDefaultUILanguage();
}

std::optional<std::u16string> GetDateFormatW(LCID locale, const SYSTEMTIME& date, std::u16string_view picture) {
    // Making a format takes far longer than using it, and a list asks for a date with every row that it draws.
    static std::mutex mutex;
    static std::map<std::pair<LCID, std::u16string>, std::unique_ptr<icu::SimpleDateFormat>> formats;

    const std::scoped_lock lock(mutex);
    auto& format = formats[{locale, std::u16string(picture)}];
    // A failed build leaves a null entry, so the next call tries again.
    if (!format)
        format = MakeDateFormat(locale, picture);
    const std::optional<FILETIME> moment = SystemTimeToFileTime(date);
    if (!format || !moment)
        return std::nullopt;

    // Signed, so that a date before 1970 becomes a negative UDate.
    const auto sinceUnixEpoch = std::int64_t(moment->Count() - kUnixEpoch.Count());
    icu::UnicodeString text;
    format->format(UDate(sinceUnixEpoch) / FILETIME::kPerMillisecond, text);
    return std::u16string(text.getBuffer(), text.length());
}
