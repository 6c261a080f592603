#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"

/// What follows a segment's length, and where in the file that is.
struct JpegSegment {
    std::uint64_t offset;
    std::vector<BYTE> bytes;
};

/// The first segment APPn before the picture data that begins with `signature`.
std::optional<JpegSegment> FindAppSegment(File& file, int n, std::string_view signature);
