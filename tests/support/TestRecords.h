#pragma once

// Records that are put into, and read from, the store of the test's root through the engine.

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/VestigaTypes.h"
#include "platform/graphics/Color.h"

/// A record as plain values, with the contents of its files in place of their paths. Texts are UTF-8.
struct TestRecord {
    std::string name;
    VG_CATEGORY category = VG_CATEGORY_FAVORITE;
    std::string phone;
    std::string address;
    std::string note;
    double latitude = 0;
    double longitude = 0;
    double cellLatitude = 0;
    double cellLongitude = 0;
    std::string photo;
    std::string voice;
    UINT rating = 5;

    /// Left at zero, a record is stored as a minute newer than the one before it.
    FILETIME createTime{};

    bool operator==(const TestRecord&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const TestRecord& record);

/// A JPEG file of one colour.
std::string PlainPhoto(COLORREF color, int width = 400, int height = 400);

/// "Place 001" and so on.
std::vector<TestRecord> NumberedRecords(int count, const std::string& photo = {});

/// Answers their ids. Throws when one is refused.
std::vector<UINT> StoreRecords(const std::vector<TestRecord>& records);
void DeleteStoredRecord(UINT id);

/// The oldest first.
std::vector<TestRecord> StoredRecords();
std::vector<std::string> StoredNames();
