#pragma once

#include <vector>

#include "platform/camera/CameraDriver.h"

/// What the lens sees: the middle square of the source, upright, as bytes blue, green, red and one unused. It is laid
/// over the viewfinder, so that as little as possible of the source is lost.
struct Scene {
    static constexpr int kSide = 2 * kViewfinder.Width();
    static constexpr int kPixelBytes = 4;
    static constexpr int kStride = kSide * kPixelBytes;

    std::vector<BYTE> pixels = std::vector<BYTE>(kStride * kSide);
};

/// Stands where the host has no camera and no picture was given.
Scene NoCameraCard();
