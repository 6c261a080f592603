#pragma once

// The two databases of the record store.

#include "platform/database/Schema.h"

namespace schema {

inline constexpr LONG kVersion = 5;

/// The columns of "Vestiga".
enum Column {
    Name,
    Category,
    Rating,
    Phone,
    Latitude,
    Longitude,
    CellLatitude,
    CellLongitude,
    Address,
    Note,
    ModifyTime,
    CreateTime,
};

/// The one column of "Version".
inline constexpr int kVersionColumn = 0;

inline constexpr CEPROPSPEC kRecordColumns[] = {
    {{Name, CEVT_LPWSTR}, "name"},
    {{Category, CEVT_I4}, "category"},
    {{Rating, CEVT_I4}, "rating"},
    {{Phone, CEVT_LPWSTR}, "phone"},
    {{Latitude, CEVT_R8}, "latitude"},
    {{Longitude, CEVT_R8}, "longitude"},
    {{CellLatitude, CEVT_R8}, "cell_latitude"},
    {{CellLongitude, CEVT_R8}, "cell_longitude"},
    {{Address, CEVT_LPWSTR}, "address"},
    {{Note, CEVT_LPWSTR}, "note"},
    {{ModifyTime, CEVT_FILETIME}, "modify_time"},
    {{CreateTime, CEVT_FILETIME}, "create_time"},
};
inline constexpr CEPROPSPEC kVersionColumns[] = {{{kVersionColumn, CEVT_I4}, "version"}};

inline constexpr SortKey kByName[] = {{kRecordColumns[Category].propid}, {kRecordColumns[Name].propid}};
inline constexpr SortKey kNewestFirst[] = {{kRecordColumns[Category].propid},
                                           {kRecordColumns[CreateTime].propid, SortKey::Descending}};
inline constexpr SortKey kOldestFirst[] = {{kRecordColumns[CreateTime].propid}};

/// Indexed by VG_SORT_ORDER. The last is what refuses two records with one create time.
inline constexpr SORTORDERSPECEX kSortOrders[] = {{kByName}, {kNewestFirst}, {kOldestFirst, SORTORDERSPECEX::Unique}};

/// The columns of "PendingFiles", which lists the FileChange that a committed transaction has left to carry out. A
/// store of an earlier release lacks it until its first such change.
enum PendingColumn { PendingRecord, PendingKind, PendingAction };

inline constexpr CEPROPSPEC kPendingColumns[] = {
    {{PendingRecord, CEVT_I4}, "record"},
    {{PendingKind, CEVT_I4}, "kind"},
    {{PendingAction, CEVT_I4}, "action"},
};

inline constexpr CEDBASEINFOEX kRecordsDatabase{"Vestiga", kRecordColumns, kSortOrders};
inline constexpr CEDBASEINFOEX kVersionDatabase{"Version", kVersionColumns, {}};
inline constexpr CEDBASEINFOEX kPendingDatabase{"PendingFiles", kPendingColumns, {}};

}  // namespace schema
