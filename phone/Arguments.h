#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

/// The words that follow a command's name.
using Arguments = std::span<const std::string>;

/// Ends the command; its text is the one line that the user gets.
struct CommandFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The whole text as a number from `least` to `most`.
template <typename Number>
Number ParseNumber(std::string_view text, const std::string& what, Number least, Number most) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !(number >= least && number <= most))
        throw CommandFailure(what + " must be a number from " + std::to_string(std::int64_t(least)) + " to " +
                             std::to_string(std::int64_t(most)) + ", not \"" + std::string(text) + '"');
    return number;
}
