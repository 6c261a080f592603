/*
 * Reads coordinates as people type them and gives a position only if both numbers are complete and
 * within range. The pair is split at its comma and then takes the same path as two separate texts.
 */
#include "phone/standins/MapPosition.h"

#include <charconv>
#include <cmath>

#include "platform/base/Text.h"

namespace {

constexpr double kMaxLatitude = 90, kMaxLongitude = 180;

std::optional<double> ParseDegrees(std::u16string_view typed, double limit) {
    std::string text = ToUtf8(TrimText(typed));
    // A decimal comma works in a single number, but not in a pair: "48,137" there means 48 north
    // and 137 east.
    std::ranges::replace(text, ',', '.');
    const char* end = text.data() + text.size();
    double degrees = 0;
    // from_chars does not accept a plus sign, so it is skipped.
    const auto parsed = std::from_chars(text.data() + text.starts_with('+'), end, degrees, std::chars_format::fixed);
    // Text after the number, as in "48.1N", makes it invalid, and so does an empty text.
    return parsed.ec == std::errc{} && parsed.ptr == end && std::abs(degrees) <= limit ? std::optional(degrees)
                                                                                       : std::nullopt;
}

}  // namespace

std::optional<MapPosition> MapPosition::Parse(std::u16string_view latitude, std::u16string_view longitude) {
    const auto north = ParseDegrees(latitude, kMaxLatitude), east = ParseDegrees(longitude, kMaxLongitude);
    return north && east ? std::optional(MapPosition{*north, *east}) : std::nullopt;
}

std::optional<MapPosition> MapPosition::Parse(std::u16string_view pair) {
    const auto numbers = SplitText(pair, u',');
    return numbers.size() == 2 ? Parse(numbers[0], numbers[1]) : std::nullopt;
}
