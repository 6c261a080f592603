#pragma once

// The numbers of the journal's texts, soft-key bars and commands. Their wording lies in device/texts/.

#include "platform/base/Types.h"

enum TextId : UINT {
    IDS_WINDOW_CLASS = 1,
    IDS_TITLE = 2,
    IDS_CANCEL = 10,

    IDS_CATEGORY = 18,
    IDS_FIRST_CATEGORY_NAME = 19,  ///< followed by the other four, in the order of VG_CATEGORY

    IDS_RECORDING = 24,
    IDS_PLAY = 25,
    IDS_PAUSE = 26,
    IDS_SEARCHING = 28,
    IDS_EMPTY_LIST = 29,
    IDS_RECORD_LIMIT = 33,  ///< the limit
    IDS_ASK_SAVE_WITHOUT_POSITION = 41,
    IDS_ASK_DELETE = 43,
    IDS_ASK_DELETE_ALL = 44,
    IDS_NO_POSITION = 56,
    IDS_NO_POSITION_PICK = 57,
    IDS_NO_POSITION_SEARCH = 58,
    IDS_NO_POSITION_SKIP = 59,
    IDS_SAVE_FAILED = 60,

    IDS_SKIN_START_FAILED = 70,   ///< the skin file
    IDS_SKIN_SCREEN_FAILED = 71,  ///< the skin file
    IDS_SKIN_FILE_LINE = 72,      ///< the skin file's name, the line at fault

    IDS_IMPORT_CAPTION = 101,
    IDS_IMPORTING = 30,
    IDS_ASK_CANCEL_IMPORT = 34,
    IDS_IMPORT_NO_CARD = 36,
    IDS_IMPORT_NO_FILE = 37,  ///< the path
    IDS_ASK_IMPORT = 38,      ///< the path
    IDS_IMPORT_NO_SPACE = 39,
    IDS_IMPORT_TOO_MANY = 40,  ///< the limit, the records stored, the records in the file
    IDS_IMPORT_DONE = 46,
    IDS_DUPLICATE = 45,  ///< the stored record's name
    IDS_DUPLICATE_APPLY_TO_ALL = 32,
    IDS_DUPLICATE_REPLACE = 54,
    IDS_DUPLICATE_LEAVE = 55,
    IDS_IMPORT_DAMAGED = 61,
    IDS_IMPORT_NOT_BEGUN = 62,
    IDS_IMPORT_STOPPED_DAMAGED = 63,  ///< the places imported
    IDS_IMPORT_STOPPED_FULL = 64,     ///< the places imported
    IDS_IMPORT_STOPPED = 65,          ///< the places imported
    IDS_IMPORT_EMPTY = 73,

    IDS_EXPORT_CAPTION = 102,
    IDS_EXPORTING = 31,
    IDS_ASK_CANCEL_EXPORT = 35,
    IDS_EXPORT_DONE = 47,  ///< the path
    IDS_EXPORT_NO_CARD = 48,
    IDS_EXPORT_NO_RECORDS = 49,
    IDS_EXPORT_NO_SPACE = 50,
    IDS_EXPORT_FAILED = 51,
    IDS_ASK_EXPORT = 52,
    IDS_ASK_OVERWRITE = 53,  ///< the path
};

enum MenuBarId : UINT {
    IDR_EDIT_MENU = 129,
    IDR_POSTCARD_MENU = 130,
    IDR_CATEGORY_MENU = 131,
    IDR_LIST_MENU = 132,
    IDR_DETAIL_MENU = 133,
    IDR_MAIN_MENU = 134,
};

enum CommandId : UINT {
    IDM_EDIT_PLAY_PAUSE = 32773,
    IDM_EDIT_DONE = 32774,

    IDM_POSTCARD_DONE = 32776,
    IDM_POSTCARD_BACK = 32777,

    IDM_LIST_BACK = 32778,
    IDM_LIST_NEW = 32780,
    IDM_LIST_DELETE = 32781,
    IDM_SORT_BY_NAME = 32782,
    IDM_SORT_NEWEST_FIRST = 32783,

    IDM_CATEGORY_BACK = 32779,
    IDM_IMPORT = 32784,
    IDM_EXPORT = 32785,
    IDM_ABOUT = 32786,
    IDM_CANCEL = 32795,
    IDM_DELETE_ALL = 32796,

    IDM_DETAIL_BACK = 32787,
    IDM_DETAIL_EDIT = 32788,
    IDM_DETAIL_DELETE = 32789,
    IDM_DETAIL_MMS = 32790,
    IDM_DETAIL_SMS = 32792,
    IDM_DETAIL_EMAIL = 32793,

    IDC_DUPLICATE_REPLACE = 0x8801,
    IDC_DUPLICATE_LEAVE = 0x8802,
    IDC_DUPLICATE_CANCEL = 0x8803,
    IDC_DUPLICATE_APPLY_TO_ALL = 0x8804,

    IDM_LEFT_SOFTKEY = 40004,
    IDM_RIGHT_SOFTKEY = 40005,
};
