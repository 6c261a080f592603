#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Details of a location or of a provider's status, as keys and values in order.
using CLLExtras = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct CLLLocation {
    static constexpr float kUnknownAccuracy = -1;

    float GetAccuracy() const { return accuracy.value_or(kUnknownAccuracy); }

    std::optional<float> accuracy;  ///< metres
    std::optional<double> altitude;
    std::optional<float> bearing;
    double latitude = 0;
    double longitude = 0;
    std::u16string provider;
    std::optional<float> speed;
    std::int64_t time = 0;
    CLLExtras extras;
};

/// Metres along the great circle between two points given in degrees.
double GreatCircleDistance(double latitude1, double longitude1, double latitude2, double longitude2);

/// The same as the only element of `results`.
void distanceBetween(double latitude1, double longitude1, double latitude2, double longitude2,
                     std::vector<float>& results);
