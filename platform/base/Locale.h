#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"

using LANGID = WORD;
using LCID = DWORD;

inline constexpr LANGID kLanguageUsEnglish = 0x0409;

/// All three follow the host's locale; US English where it has none.
LANGID GetUserDefaultUILanguage();
LANGID GetUserDefaultLangID();
LCID GetSystemDefaultLCID();

/// The date by a picture such as "MMM dd',' yyyy", or without one in the locale's short form.
std::optional<std::u16string> GetDateFormatW(LCID locale, const SYSTEMTIME& date, std::u16string_view picture = {});
