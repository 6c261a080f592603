#pragma once

#include "platform/imaging/Raster.h"

/// A stretch of one axis of a raster. After a reduced decode it need not begin or end on a whole pixel.
struct Extent {
    double start;
    double length;
};

/// Scales a part of a raster to `size`. The filter widens with the reduction, so fine patterns do not alias.
Raster Resample(const Raster& source, Extent across, Extent down, SIZE size, RenderLevel level);
