#include "platform/base/Format.h"

#include <fmt/printf.h>

namespace {

/// What follows a percent sign, such as "08X".
struct Conversion {
    std::string options;
    char kind;
};

std::u16string_view TakeAnyOf(std::u16string_view& text, std::u16string_view characters) {
    const std::u16string_view taken = text.substr(0, text.find_first_not_of(characters));
    text.remove_prefix(taken.size());
    return taken;
}

std::optional<Conversion> TakeConversion(std::u16string_view& format) {
    constexpr std::size_t kLongestOptions = 6;
    const std::u16string_view options = TakeAnyOf(format, u"-+ #.0123456789");
    TakeAnyOf(format, u"hlz");
    if (format.empty() || format.front() > u'z' || options.size() > kLongestOptions)
        return std::nullopt;
    const char kind = char(format.front());
    format.remove_prefix(1);
    return Conversion{ToUtf8(options), kind};
}

std::optional<std::u16string> Print(const Conversion& conversion, const auto& value) {
    try {
        return ToUtf16(fmt::sprintf('%' + conversion.options + conversion.kind, value));
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

std::optional<std::u16string> Convert(const Conversion& conversion, std::string_view text) {
    if (conversion.kind != 's' && conversion.kind != 'S')
        return std::nullopt;
    return Print({conversion.options, 's'}, text);
}

std::optional<std::u16string> Convert(const Conversion& conversion, std::u16string_view text) {
    if (conversion.kind == 's' && conversion.options.empty())
        return std::u16string(text);
    return Convert(conversion, std::string_view(ToUtf8(text)));
}

std::optional<std::u16string> Convert(const Conversion& conversion, double number) {
    return conversion.kind == 'f' ? Print(conversion, number) : std::nullopt;
}

std::optional<std::u16string> Convert(const Conversion& conversion, std::integral auto number) {
    switch (conversion.kind) {
    case 'c':
        return std::u16string(1, WCHAR(number));
    case 'f':
        return Print(conversion, double(number));
    case 'p':
        return Print({"08", 'X'}, number);
    case 'd':
    case 'u':
    case 'x':
    case 'X':
        return Print(conversion, number);
    default:
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::u16string> TryFormat(std::u16string_view format, FormatArguments arguments) {
    std::u16string text;
    const FormatArgument* next = arguments.begin();
    for (std::size_t percent; (percent = format.find(u'%')) != format.npos;) {
        text += format.substr(0, percent);
        format.remove_prefix(percent + 1);

        const std::optional<Conversion> conversion = TakeConversion(format);
        if (conversion && conversion->kind == '%') {
            text += u'%';
            continue;
        }
        if (!conversion || next == arguments.end())
            return std::nullopt;
        const auto piece = std::visit([&](auto value) { return Convert(*conversion, value); }, next++->value);
        if (!piece)
            return std::nullopt;
        text += *piece;
    }
    return text += format;
}
