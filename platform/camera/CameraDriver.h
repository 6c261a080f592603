#pragma once

// The camera driver, which its user loads by name.

#include "platform/graphics/Geometry.h"

inline constexpr WCHAR kCameraDriverLibrary[] = u"VelmoCamera1.dll";

/// The part of the screen in which the camera program shows the preview. Its picture holds just that part.
inline constexpr RECT kViewfinder{20, 41, 220, 241};

enum class CameraStream : BYTE { Preview = 2, Still = 4 };

/// Called on a thread of the driver, twice for one capture. The frame is planar YUV 4:2:0 of the encode rectangle's
/// size, and covers the whole screen. The sensor lies on its side: a quarter turn clockwise sets the frame upright.
using CameraFrameCallback = void (*)(const BYTE* frame, DWORD length, DWORD secondLength);

/// The right and bottom edges lie inside.
struct CameraBeginParam {
    CameraStream mode;
    LONG nSourceWidth, nSourceHeight;
    LONG nCropLeft, nCropTop, nCropRight, nCropBottom;
    BYTE previewFlag;
    LONG nScreenLeft, nScreenTop, nScreenRight, nScreenBottom;
    BYTE overlayKey[3];  ///< red, green, blue
    CameraFrameCallback frameCallback;
    BYTE captureFlag;
    LONG nEncodeLeft, nEncodeTop, nEncodeRight, nEncodeBottom;
};

enum class CameraProperty : DWORD {
    Flicker = 1,
    WhiteBalance = 2,
    Contrast = 4,    ///< 0 to 4, as are saturation, hue, sharpness and gamma
    Brightness = 5,  ///< 0 to 8
    Saturation = 6,
    Hue = 7,
    Sharpness = 8,
    Gamma = 9,
    Effect = 10,
    Power = 13,  ///< 0 takes the preview off the screen
};

inline constexpr DWORD kWhiteBalanceAuto = 1;
inline constexpr DWORD kWhiteBalanceDaylight = 2;
inline constexpr DWORD kWhiteBalanceIncandescent = 4;
inline constexpr DWORD kWhiteBalanceFluorescent = 8;
inline constexpr DWORD kWhiteBalanceNight = 16;

inline constexpr DWORD kEffectNone = 1;
inline constexpr DWORD kEffectNight = 256;

// What Camera_Init leaves in its error code. Any other value is a failure.
inline constexpr DWORD kCameraReady = 0;
inline constexpr DWORD kCameraOutOfMemory = 4;

extern "C" {
VESTIGA_EXPORT BOOL Camera_Init(DWORD camera, DWORD* error);
VESTIGA_EXPORT void Camera_Deinit();
VESTIGA_EXPORT BOOL Camera_Begin(const CameraBeginParam* parameters);

/// Returns when the last callback has. The frames that were delivered are gone.
VESTIGA_EXPORT BOOL Camera_End();

VESTIGA_EXPORT BOOL Camera_GetProperty(CameraProperty property, DWORD* value);
VESTIGA_EXPORT BOOL Camera_SetProperty(CameraProperty property, const DWORD* value);
}
