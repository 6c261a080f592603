#pragma once

// The screen and its driver. Programs count their animations in frames, so the layer holds them to 60 a second: after
// the escape that ends a frame, after a paint that asks for the next one, and between two copies that each cover a
// whole window.

#include <span>

#include "platform/graphics/Gdi.h"

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 320;
inline constexpr int kBarHeight = 26;

/// What the title bar and the soft-key bar leave free.
inline constexpr RECT kWorkArea{0, kBarHeight, kScreenWidth, kScreenHeight - kBarHeight};

enum SystemMetric { SM_CXSCREEN, SM_CYSCREEN };
int GetSystemMetrics(SystemMetric metric);

inline constexpr DWORD DMDO_DEFAULT = 0;
inline constexpr DWORD DMDO_90 = 1;
inline constexpr DWORD DMDO_180 = 2;
inline constexpr DWORD DMDO_270 = 4;

struct DEVMODE {
    DWORD dmDisplayOrientation;
};

enum DisplayChange { CDS_TEST };

/// Fills in the present orientation.
bool ChangeDisplaySettingsEx(DEVMODE& mode, DisplayChange change);

struct RawFrameBufferInfo {
    WORD wFormat;  ///< 1 for 5-6-5, 2 for 5-5-5, 3 for any other
    WORD wBPP;
    void* pFramePointer;
    int cxStride;
    int cyStride;
    int cxPixels;
    int cyPixels;
};

/// Output: a RawFrameBufferInfo for the screen as the phone composes it from the windows, top row first.
inline constexpr int GETRAWFRAMEBUFFER = 0x20001;
/// Input: a DWORD, 1 before a frame is copied to the screen and 0 after it.
inline constexpr int kEscapeFrameUpdate = 100024;
/// Output: a pointer to the shadow buffer, of the screen's size and format.
inline constexpr int kEscapeGetShadowBuffer = 0x1C2018;
/// Input: a DWORD, 1 to display the shadow buffer in place of the screen and 0 to go back. The display takes the
/// shadow buffer's pixels whenever the named event kShadowFrameEvent is set.
inline constexpr int kEscapeShowShadowBuffer = 0x1C2014;

inline constexpr WCHAR kShadowFrameEvent[] = u"VELMO_FB_DATA_ABORT_NOTIFY";

/// Above 0 when the driver knows the escape and carried it out.
int ExtEscape(HDC dc, int escape, std::span<const std::byte> input, std::span<std::byte> output);

/// Input: two DWORDs, of which the second is 0 to hold the user's input back during a transition and 1 to let it in.
inline constexpr DWORD kIoctlEnableInput = 0x1012A28;
bool KernelIoControl(DWORD code, std::span<const std::byte> input);

/// Where a window of this process holds this colour, the video overlay shows through.
inline constexpr WORD kOverlayKey = 0x0040;

/// For the camera driver, from any thread: a new picture of the screen's size, RGB565, top row first.
void ShowVideoOverlay(std::span<const WORD> pixels);
void HideVideoOverlay();
