#pragma once

#include <cstdint>

#include "platform/base/Clock.h"
#include "platform/base/Types.h"

/// The engine stores whatever number it is given, so a record may hold one that has no name here.
enum VG_CATEGORY : std::int32_t {
    VG_CATEGORY_FAVORITE = 0,
    VG_CATEGORY_SHOPPING = 1,
    VG_CATEGORY_DINING = 2,
    VG_CATEGORY_LEISURE = 3,
    VG_CATEGORY_OTHERS = 4,
    VG_CATEGORY_ALL = 5,  ///< a filter of the list, not a category of records
};

/// The orders of the record list. Any other number lists the records in the order in which they were stored.
enum VG_SORT_ORDER : int {
    VG_SORT_BY_NAME = 0,       ///< by category, then by name
    VG_SORT_NEWEST_FIRST = 1,  ///< by category, then newest first
    VG_SORT_OLDEST_FIRST = 2,  ///< by create time alone
};

enum VGRet : int {
    VG_OK = 0,
    VG_FAIL = 1,
    VG_NOT_SUPPORTED = 3,
    VG_BUSY = 4,           ///< an export or import is running
    VG_ALREADY_EXIST = 5,  ///< a stored record has the same create time
    VG_LIMIT_REACHED = 7,
};

enum VGMGR_DATAMODE : int {};

/// What a CVestigaItem is built from. The texts are borrowed and may be null.
struct VestigaItemStruct {
    VG_CATEGORY category;
    FILETIME createTime;  ///< local time
    FILETIME modifyTime;  ///< local time
    UINT rating;
    double latitude;  ///< degrees, north positive; 0, 0 is no position
    double longitude;
    double cellLatitude;  ///< the position from the cell network
    double cellLongitude;
    LPCWSTR name;
    LPCWSTR phone;
    LPCWSTR address;
    LPCWSTR note;
    LPCWSTR thumbnailPath;  ///< the photo
    LPCWSTR voicePath;
};
