#pragma once

// From a scene to what the driver delivers.

#include <map>

#include "phone/standins/camera/Scene.h"

using SensorProperties = std::map<CameraProperty, DWORD>;

/// As the sensor is after it has been switched on: it leaves the scene as it is.
SensorProperties NeutralProperties();

/// The scene under the exposure, the white balance and the night effect.
Scene Developed(Scene scene, const SensorProperties& properties);

/// The whole screen, in RGB565.
std::vector<WORD> PreviewFrame(const Scene& scene);

/// The whole screen, lying on its side, in planar YUV 4:2:0. The sides must be even.
std::vector<BYTE> StillFrame(const Scene& scene, SIZE size);
