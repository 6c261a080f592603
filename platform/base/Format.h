#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/base/Text.h"

/// One argument of a printf format. It borrows texts, so it lives no longer than the call that it is made for.
struct FormatArgument {
    FormatArgument(std::signed_integral auto number) {
        if constexpr (sizeof number > sizeof(LONG))
            value = std::int64_t{number};
        else
            value = LONG{number};
    }
    FormatArgument(std::unsigned_integral auto number) : value(std::uint64_t{number}) {}
    FormatArgument(std::floating_point auto number) : value(double{number}) {}
    template <typename Enum>
    requires std::is_enum_v<Enum> FormatArgument(Enum number) : FormatArgument(std::underlying_type_t<Enum>(number)) {}
    FormatArgument(LPCWSTR text) : value(TextOrEmpty(text)) {}
    FormatArgument(std::u16string_view text) : value(text) {}
    FormatArgument(const std::u16string& text) : value(std::u16string_view(text)) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const void* address) : value(std::uint64_t{reinterpret_cast<std::uintptr_t>(address)}) {}

    std::variant<LONG, std::int64_t, std::uint64_t, double, std::u16string_view, std::string_view> value;
};

using FormatArguments = std::initializer_list<FormatArgument>;

/// Nothing when the format asks for more arguments than there are, or for a text where a number stands.
std::optional<std::u16string> TryFormat(std::u16string_view format, FormatArguments arguments);

/// Type-safe printf: %d %u %x %X %p %f %c %s with flags, width and precision. Size prefixes are passed over, and %s
/// takes texts of either width. A format that does not suit its arguments comes back as it is.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
    return TryFormat(format, {FormatArgument(arguments)...}).value_or(std::u16string(format));
}
