#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

/// The 8-bit code page is UTF-8. What is malformed becomes U+FFFD in both directions.
std::string ToUtf8(std::u16string_view text);
std::u16string ToUtf16(std::string_view text);

/// UTF-8 with every byte but letters, digits, "-._~" and those in `keep` written as %XX.
std::string PercentEncode(std::u16string_view text, std::string_view keep = {});

/// Empty for null.
inline std::u16string_view TextOrEmpty(LPCWSTR text) {
    return text ? text : u"";
}

/// The text in a fixed field: up to its terminator, or all of it when there is none.
inline std::u16string_view FieldText(std::span<const WCHAR> field) {
    return {field.begin(), std::ranges::find(field, u'\0')};
}

/// At most `units` units from the start, never ending inside a surrogate pair.
std::u16string_view CutText(std::u16string_view text, std::size_t units);

/// Copies as much as fits, with a terminator. False when the text was cut.
bool CopyText(std::span<WCHAR> field, std::u16string_view text);

std::u16string FoldCase(std::u16string_view text);
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

bool IsSpace(WCHAR character);
std::u16string_view TrimText(std::u16string_view text);

/// The pieces between the separators; always at least one.
std::vector<std::u16string_view> SplitText(std::u16string_view text, WCHAR separator);

/// The number at the start of a text, after any white space; 0 when there is none. Whole numbers saturate.
LONG ParseLong(std::u16string_view text);
DWORD ParseUnsigned(std::u16string_view text, int base = 10);
double ParseDouble(std::u16string_view text);
