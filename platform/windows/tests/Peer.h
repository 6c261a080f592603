#pragma once

// The other process of the window tests. Its one argument is the name of its window and of the mutex that it holds.

#include "platform/graphics/Color.h"
#include "platform/windows/Messages.h"

namespace peer {

inline constexpr COLORREF kColor = RGB(0, 255, 0);
inline constexpr WCHAR kPingEvent[] = u"Ping";  ///< whenever it is set, the peer sets the next
inline constexpr WCHAR kPongEvent[] = u"Pong";

inline constexpr UINT kAdd = WM_USER;             ///< answers wParam + lParam
inline constexpr UINT kHang = WM_USER + 1;        ///< says "hanging" and never answers
inline constexpr UINT kTakeScreen = WM_USER + 2;  ///< shows a white shadow buffer and holds the input back
inline constexpr UINT kFlicker = WM_USER + 3;     ///< from now on fills its window without pause, in two colours
inline constexpr UINT kRegistered = WM_USER + 4;  ///< answers the number of the registered message "Shared"
inline constexpr UINT kLastActivation = WM_USER + 5;

// WM_COPYDATA is sent back to the window in wParam with its bytes reversed, and answered with that answer plus one.

}  // namespace peer
