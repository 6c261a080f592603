#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/Types.h"

/// An angle taken apart, for any number at all: what is not finite counts as 0, and what is too large is cut.
struct Degrees {
    static constexpr double kSubdivisions = 60;

    explicit Degrees(double angle) {
        const double finite = std::isfinite(angle) ? angle : 0;
        const double size = std::min(std::abs(finite), double{INT_MAX});
        negative = finite < 0;
        whole = static_cast<UINT>(size);
        minutes = (size - whole) * kSubdivisions;
    }

    bool negative;
    UINT whole;
    double minutes;
};
