#pragma once

// The journal's own window messages and timers. The toolkit has the message 4036 and the timers 2, 4 and 5.

#include "platform/base/Types.h"

enum JournalMessage : UINT {
    WM_ROTATION_CHANGED = 4024,
    WM_APPLY_CMDLINE = 4026,
    WM_GPS_UPDATE = 4034,
    WM_VIEW_MESSAGE = 4035,  ///< wParam: the screen; lParam: the code for its OnViewMessage
    WM_QUERY_BUSY = 4037,
    WM_GMAP_PICKED = 4038,
};

/// The code with which a screen has itself told that its voice note has played to the end.
inline constexpr int kViewMessageVoiceEnded = 1;

/// The home screen's window, and what it is told.
inline constexpr WCHAR kMosaroWindowClass[] = u"VelmoMosaro2D";
inline constexpr UINT WM_MOSARO_BACK_ANIMATION = 3130;
inline constexpr UINT WM_MOSARO_NEW_RECORD = 3134;  ///< wParam: the category; lParam: the record's id

/// All are set on the main window, which kills each before it hands it to the top screen: one tick for each SetTimer.
enum TimerId : UINT {
    TIMERID_RECORDING = 6,
    TIMERID_GPS_TIMEOUT = 7,
    TIMERID_WAIT_CLL_GEO_CODE = 8,
    TIMERID_IMPORT = 9,
    TIMERID_EXPORT = 10,
    TIMERID_PLAYING = 11,
    TIMERID_GPS_SEARCHING = 12,
    TIMERID_LOAD_THUMBNAIL = 13,
};
