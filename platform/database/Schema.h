#pragma once

// How a database of the embedded store is described, and the values that it holds.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/Clock.h"

/// Names a record in its database, or a database in its volume. Never 0, and never given to a second record.
using CEOID = DWORD;

enum PropertyType : WORD { CEVT_I4 = 3, CEVT_R8 = 5, CEVT_LPWSTR = 31, CEVT_FILETIME = 64 };

struct CEPROPID {
    WORD id;
    PropertyType type;

    bool operator==(const CEPROPID&) const = default;
};

struct CEPROPVAL {
    CEPROPID propid;
    std::variant<LONG, double, std::u16string, FILETIME> val;
};

struct CEPROPSPEC {
    CEPROPID propid;
    std::string_view name;  ///< what tools that open the volume call it
};

struct SortKey {
    enum Direction { Ascending, Descending };

    CEPROPID propid;
    Direction direction = Ascending;
};

/// Texts sort as a reader of the user's language expects. Without keys, records come in the order of their ids.
struct SORTORDERSPECEX {
    enum Kind { Plain, Unique };

    std::span<const SortKey> keys;
    Kind kind = Plain;
};

/// It only points at its parts, which are meant to be constants.
struct CEDBASEINFOEX {
    std::string_view name;
    std::span<const CEPROPSPEC> properties;
    std::span<const SORTORDERSPECEX> sortOrders;
};
