#pragma once

#include <optional>
#include <string_view>

/// In degrees; north and east are positive.
struct MapPosition {
    double latitude;
    double longitude;

    /// Nothing unless both are decimal numbers, and name a place on the earth.
    static std::optional<MapPosition> Parse(std::u16string_view latitude, std::u16string_view longitude);

    /// The same from "latitude,longitude".
    static std::optional<MapPosition> Parse(std::u16string_view pair);
};
