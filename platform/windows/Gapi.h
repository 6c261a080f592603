#pragma once

// The games interface to the display: an older way to the raw frame buffer.

#include "platform/windows/Messages.h"

inline constexpr DWORD kfDirect555 = 0x40;
inline constexpr DWORD kfDirect565 = 0x80;
inline constexpr DWORD kfDirect888 = 0x100;
inline constexpr DWORD kfDirect444 = 0x200;

struct GXDisplayProperties {
    LONG cxWidth;
    LONG cyHeight;
    LONG cbxPitch;
    LONG cbyPitch;
    LONG cBPP;
    DWORD ffFormat;
};

/// All zero when there is no display.
GXDisplayProperties GXGetDisplayProperties();

bool GXOpenDisplay(HWND window);
void GXCloseDisplay();

/// The frame buffer; null while the display is not open.
void* GXBeginDraw();
void GXEndDraw();

/// Output: a GXDeviceInfo. An escape of drivers that lack GETRAWFRAMEBUFFER, so this phone's does not know it.
inline constexpr int GETGXINFO = 0x20000;

struct GXDeviceInfo {
    void* pvFrameBuffer;
    DWORD cbStride;
    DWORD cxWidth;
    DWORD cyHeight;
    DWORD cBPP;
    DWORD ffFormat;
};
