#pragma once

// What the camera-capture service and the camera program exchange by WM_COPYDATA: one request, one reply.

#include <cstddef>

#include "platform/windows/Messages.h"

inline constexpr WCHAR kCameraWindowClass[] = u"VESTI_CAM";
inline constexpr WCHAR kCaptureDialogClass[] = u"Dialog";
inline constexpr WCHAR kCaptureDialogTitle[] = u"zibCamera";

// The kinds of record, as dwData.
inline constexpr DWORD IACW_DATA_REQUEST_OLD = 47000;
inline constexpr DWORD IACW_DATA_REQUEST = 47003;
inline constexpr DWORD IACW_DATA_REPLY_OLD = 48000;
inline constexpr DWORD IACW_DATA_REPLY = 48002;

enum IACW_ERROR : DWORD {
    ERR_IACW_SUCCESS = 0,
    ERR_IACW_CANCEL = 1,
    ERR_IACW_INVALID_PARAM = 2,
    ERR_IACW_UNSUPPORTED_PARAM = 4,
    ERR_IACW_ABORT = 6,
    ERR_IACW_SUCCESS_NOCALLER = 7,
};

/// In nFileType.
inline constexpr DWORD kFileTypeJpeg = 2;
/// In nResolution.
inline constexpr DWORD kDefaultResolution = 0x40;
/// As nDataType: the reply holds the saved file's path.
inline constexpr DWORD kDataTypePath = 0;

enum class JpegQualityChoice : BYTE { SuperFine, Fine, Normal, Basic };

/// The long form. The short form ends before dwCaptureFlag; the old form also lacks cbSize and dwAllowChangeParams.
struct IACW_REQUEST {
    DWORD cbSize;
    HWND hWndToNotify;
    DWORD nDestinationMode;
    DWORD nFileType;
    DWORD nOrientation;
    DWORD nResolution;
    DWORD dwVideoLimitSize;
    DWORD nDataType;
    WCHAR szSaveFolder[MAX_PATH];
    DWORD dwAllowChangeParams;
    DWORD dwCaptureFlag;
    JpegQualityChoice bJpegQuality;
    WCHAR szCameraTitle[MAX_PATH];
    WCHAR szFilename[MAX_PATH];
};
static_assert(sizeof(IACW_REQUEST) == 1604);
static_assert(offsetof(IACW_REQUEST, szCameraTitle) == 562 && offsetof(IACW_REQUEST, szFilename) == 1082);

inline constexpr DWORD kShortRequestSize = offsetof(IACW_REQUEST, dwCaptureFlag);
inline constexpr DWORD kOldRequestSize = offsetof(IACW_REQUEST, dwAllowChangeParams) - sizeof(DWORD);
static_assert(kShortRequestSize == 556 && kOldRequestSize == 548);

// After a success each header is followed by the picture's path with its terminator. After a failure it stands alone
// and holds nothing but the code.

struct IACW_REPLY {
    DWORD cbSize;
    IACW_ERROR nErrCode;
    DWORD cbPayload;
    DWORD nCaptureType;
    DWORD nFileType;
    DWORD nOrientation;
    DWORD dwReserved;
    DWORD dwLimitSize;
    WCHAR szSaveFolder[MAX_PATH];
};
static_assert(sizeof(IACW_REPLY) == 552);

struct IACW_REPLY_OLD {
    IACW_ERROR nErrCode;
    DWORD cbPayload;
    DWORD nFileType;
    DWORD nWidth;
    DWORD nHeight;
};
static_assert(sizeof(IACW_REPLY_OLD) == 20);
