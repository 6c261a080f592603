#include "platform/base/Text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace {

constexpr UChar32 kReplacement = 0xFFFD;

/// The start of a text as from_chars wants it: without white space and plus sign, and in 8 bits.
std::string NumberText(std::u16string_view text) {
    text = TrimText(text);
    if (text.starts_with(u'+') && !text.starts_with(u"+-"))
        text.remove_prefix(1);
    return {text.begin(), std::ranges::find_if(text, [](WCHAR unit) { return unit > u'z'; })};
}

template <typename Number>
Number ParseWhole(std::string_view text, int base) {
    Number number = 0;
    if (std::from_chars(text.begin(), text.end(), number, base).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<Number>::min() : std::numeric_limits<Number>::max();
    return number;
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
    constexpr std::size_t kMostBytesPerUnit = 3;
    std::string bytes(text.size() * kMostBytesPerUnit, '\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(bytes.data(), bytes.size(), &length, text.data(), text.size(), kReplacement, nullptr, &status);
    bytes.resize(length);
    return bytes;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), units.size(), &length, text.data(), text.size(), kReplacement, nullptr, &status);
    units.resize(length);
    return units;
}

std::u16string_view CutText(std::u16string_view text, std::size_t units) {
    if (units > 0 && units < text.size() && U16_IS_LEAD(text[units - 1]) && U16_IS_TRAIL(text[units]))
        --units;
    return text.substr(0, units);
}

bool CopyText(std::span<WCHAR> field, std::u16string_view text) {
    if (field.empty())
        return false;
    const std::u16string_view fitting = CutText(text, field.size() - 1);
    *std::ranges::copy(fitting, field.begin()).out = u'\0';
    return fitting.size() == text.size();
}

std::u16string FoldCase(std::u16string_view text) {
    std::u16string folded(text);
    for (WCHAR& unit : folded)
        unit = WCHAR(u_foldCase(unit, U_FOLD_CASE_DEFAULT));
    return folded;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    return FoldCase(a).compare(FoldCase(b));
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, [](WCHAR x, WCHAR y) {
        return x == y || u_foldCase(x, U_FOLD_CASE_DEFAULT) == u_foldCase(y, U_FOLD_CASE_DEFAULT);
    });
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsSpace(WCHAR character) {
    return u_isUWhiteSpace(character);
}

std::u16string_view TrimText(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::u16string_view> SplitText(std::u16string_view text, WCHAR separator) {
    std::vector<std::u16string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    pieces.push_back(text);
    return pieces;
}

LONG ParseLong(std::u16string_view text) {
    return ParseWhole<LONG>(NumberText(text), 10);
}

DWORD ParseUnsigned(std::u16string_view text, int base) {
    std::string digits = NumberText(text);
    if (base == 16 && (digits.starts_with("0x") || digits.starts_with("0X")))
        digits.erase(0, 2);
    return ParseWhole<DWORD>(digits, base);
}

double ParseDouble(std::u16string_view text) {
    const std::string digits = NumberText(text);
    double number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // "nan" and "inf" are words, not numbers.
    return std::isfinite(number) ? number : 0;
}

std::string PercentEncode(std::u16string_view text, std::string_view keep) {
    constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : ToUtf8(text)) {
        if (kUnreserved.find(byte) != kUnreserved.npos || keep.find(byte) != keep.npos)
            encoded += byte;
        else
            encoded += fmt::format("%{:02X}", BYTE(byte));
    }
    return encoded;
}
