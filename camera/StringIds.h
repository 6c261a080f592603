#pragma once

// The numbers of the texts in VestiCam's language resources. The id of an error is that of its text.

#include "platform/base/Types.h"

inline constexpr UINT IDS_CANNOT_PREVIEW = 30000;
inline constexpr UINT IDS_CANNOT_START = 30001;
inline constexpr UINT IDS_NO_WINDOW_CLASS = 30002;
inline constexpr UINT IDS_CANNOT_CAPTURE = 30003;
inline constexpr UINT IDS_CANNOT_INIT_CAMERA = 30004;
inline constexpr UINT IDS_CANNOT_ENTER_CAPTURE = 30005;
inline constexpr UINT IDS_NO_FRAME = 30006;
inline constexpr UINT IDS_DRIVER_FAILED = 30007;
inline constexpr UINT IDS_CANNOT_SET_UP_SENSOR = 30008;
inline constexpr UINT IDS_NO_DISPLAY = 30009;
inline constexpr UINT IDS_LOW_MEMORY = 30010;

inline constexpr UINT IDS_TITLE = 35000;
inline constexpr UINT IDS_DISABLED_BY_POLICY = 35007;
inline constexpr UINT IDS_HINT = 35008;

inline constexpr UINT IDS_GENERIC_ERROR = 46001;
inline constexpr UINT IDS_WRONG_STATE = 46003;
inline constexpr UINT IDS_FILE_FAILED = 46014;
inline constexpr UINT IDS_SHORT_WRITE = 46022;
inline constexpr UINT IDS_NO_BUFFERS = 46040;
inline constexpr UINT IDS_NO_EVENT = 46041;
