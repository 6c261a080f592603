#pragma once

#include "camera/imaging/ExifInfo.h"

/// Lays the record out as an APP1 segment, and answers its length from the marker on, which is even. Entries that do
/// not fit are left out. 0 when not even an empty segment fits.
std::size_t WriteExif(const ExifInfo& info, std::span<BYTE> target);
