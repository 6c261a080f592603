#pragma once

#include "platform/windows/Chrome.h"
#include "platform/windows/Windows.h"

/// Registers the classes "EDIT", "STATIC" and "BUTTON". A program calls it before it makes one; again does no harm.
bool SHInitExtraControls();

// The input panel. It is the host's keyboard, so it covers nothing.

enum SipState { SIP_UP, SIP_DOWN, SIP_FORCEDOWN };

inline constexpr DWORD SIPF_ON = 1;
inline constexpr DWORD SIPF_DOCKED = 2;

/// The wParam of the WM_SETTINGCHANGE that is posted to the top-level window when the panel comes or goes.
inline constexpr WPARAM SPI_SETSIPINFO = 224;

struct SIPINFO {
    DWORD fdwFlags;
    RECT rcVisibleDesktop;
};

bool SHSipPreference(HWND window, SipState state);
SIPINFO SipGetInfo();

inline constexpr DWORD SHFS_HIDETASKBAR = 1 << 0;
inline constexpr DWORD SHFS_HIDESIPBUTTON = 1 << 1;
inline constexpr DWORD SHFS_HIDESTARTICON = 1 << 2;
bool SHFullScreen(HWND window, DWORD state);

/// Puts the foreground window behind the others.
void SHNavigateBack();

/// True when that many bytes of memory are free. The host's other programs are not ours to close.
bool SHCloseApps(std::uint64_t bytes);
