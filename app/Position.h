#pragma once

/// A point in degrees, north and east positive. 0, 0 is no position.
struct Position {
    double latitude = 0;
    double longitude = 0;

    bool IsKnown() const { return latitude != 0 || longitude != 0; }
    bool IsOnEarth() const { return latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 180; }
};
