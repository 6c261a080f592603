#pragma once

#include <string>

/// As 48°8'13"N, 11°34'30"E, with the seconds cut to whole ones. Empty for 0, 0.
std::u16string FormatGeoText(double latitude, double longitude);
