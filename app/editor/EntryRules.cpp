#include "app/editor/EntryRules.h"

#include <optional>

#include "platform/base/Format.h"
#include "platform/base/Text.h"

namespace {

constexpr std::size_t kMaxName = 48;
constexpr std::size_t kMaxPhone = 20;
constexpr std::size_t kMaxLongText = 511;

struct NumberRule {
    std::size_t digits;
    DWORD maximum;
    std::u16string_view format;
};

std::optional<NumberRule> NumberRuleOf(EntryKind kind) {
    switch (kind) {
    case EntryKind::LatitudeDegrees:
        return NumberRule{2, 89, u"%u"};
    case EntryKind::LongitudeDegrees:
        return NumberRule{3, 179, u"%u"};
    case EntryKind::MinutesOrSeconds:
        return NumberRule{2, 59, u"%02u"};
    case EntryKind::Hundredths:
        return NumberRule{2, 99, u"%02u"};
    default:
        return std::nullopt;
    }
}

std::u16string_view Last(std::u16string_view text, std::size_t count) {
    return text.substr(text.size() - std::min(count, text.size()));
}

}  // namespace

std::u16string ApplyEntryRule(EntryKind kind, std::u16string_view text, std::u16string_view formerName) {
    if (const auto rule = NumberRuleOf(kind))
        return Format(rule->format, std::min(ParseUnsigned(Last(text, rule->digits)), rule->maximum));
    if (kind == EntryKind::Name)
        return std::u16string(text.empty() ? formerName : CutText(text, kMaxName));
    return std::u16string(CutText(text, kind == EntryKind::Phone ? kMaxPhone : kMaxLongText));
}

std::u16string ApplyInputLimit(EntryKind kind, std::u16string_view text, int caret) {
    const auto rule = NumberRuleOf(kind);
    if (!rule || kind == EntryKind::Hundredths)
        return std::u16string(text);
    return std::u16string(caret > int(rule->digits) ? Last(text, rule->digits) : text.substr(0, rule->digits));
}

bool IsUntouched(std::u16string_view former, std::u16string_view text) {
    return text == CutText(former, kMaxLongText);
}
