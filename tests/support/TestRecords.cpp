/*
 * Fills the phone's record store and reads it back through the engine's own manager class, with
 * plain TestRecord values on the test's side. Each operation opens a Store for itself and closes
 * it on return. Text is converted between UTF-8 and UTF-16 on the way, and photos and voice notes
 * pass through phone files. A step that fails throws, so a test does not go on with half its data.
 */
#include "tests/support/TestRecords.h"

#include <ostream>
#include <stdexcept>

#include "engine/VestigaMgr.h"
#include "platform/base/Format.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Tools.h"

namespace {

void Require(bool success, const std::string& what) {
    if (!success)
        throw std::runtime_error("Could not " + what);
}

class Store : public CVestigaMgr {
public:
    Store() { Require(Init(), "open the record store"); }
};

// Each call is a minute later than the one before, from 09:01 on 5 March 2009. Distinct times give
// sorting by age a definite order.
FILETIME NextCreateTime() {
    constexpr std::uint64_t kMinute = 60'000 * FILETIME::kPerMillisecond;
    static std::uint64_t last = SystemTimeToFileTime({2009, 3, 0, 5, 9, 0, 0, 0}).value().Count();
    return FILETIME::FromCount(last += kMinute);
}

// An empty attachment becomes a null path. The path is the same for each record, so the file holds
// these bytes only until the next record's are written.
LPCWSTR Attachment(LPCWSTR path, const std::string& contents) {
    if (contents.empty())
        return nullptr;
    WritePhoneFile(path, contents);
    return path;
}

std::string Contents(std::u16string_view path) {
    return path.empty() ? "" : ReadPhoneFile(path);
}

}  // namespace

// Gives attachments by size to keep failure messages readable. Rating, cell position and creation
// time are not printed, so records that differ only there look alike.
std::ostream& operator<<(std::ostream& stream, const TestRecord& record) {
    return stream << record.name << " (category " << record.category << ", " << record.phone << ", " << record.address
                  << ", " << record.note << ", at " << record.latitude << ',' << record.longitude << ", photo of "
                  << record.photo.size() << " and voice of " << record.voice.size() << " bytes)";
}

std::string PlainPhoto(COLORREF color, int width, int height) {
    const auto size = Format(u"%dx%d", width, height);
    const auto fill = Format(u"xc:rgb(%u,%u,%u)", GetRValue(color), GetGValue(color), GetBValue(color));
    // Without TrueColor a grey would be written as a greyscale JPEG. The "-" sends the picture to
    // standard output.
    return Convert({"-size", ToUtf8(size), ToUtf8(fill), "-type", "TrueColor", "jpeg:-"});
}

std::vector<TestRecord> NumberedRecords(int count, const std::string& photo) {
    std::vector<TestRecord> records;
    // The zeros make order by name match order by number up to 999.
    for (int number = 1; number <= count; ++number)
        records.push_back({.name = ToUtf8(Format(u"Place %03d", number)), .address = "Munich", .photo = photo});
    return records;
}

// The ids come back in the order of the records. If one cannot be stored, those before it remain.
std::vector<UINT> StoreRecords(const std::vector<TestRecord>& records) {
    Store store;
    std::vector<UINT> ids;
    for (const TestRecord& record : records) {
        // A creation time of 0 means that none was given.
        const FILETIME time = record.createTime.Count() ? record.createTime : NextCreateTime();
        // The c_str() pointers are valid only until the end of this declaration.
        CVestigaItem item(
            0, {record.category, time, time, record.rating, record.latitude, record.longitude, record.cellLatitude,
                record.cellLongitude, ToUtf16(record.name).c_str(), ToUtf16(record.phone).c_str(),
                ToUtf16(record.address).c_str(), ToUtf16(record.note).c_str(),
                Attachment(u"\\Seed\\photo.jpg", record.photo), Attachment(u"\\Seed\\voice.amr", record.voice)});
        Require(store.insertItem(&item, false, true) == VG_OK, "store " + record.name);
        ids.push_back(item.GetUID());
    }
    return ids;
}

void DeleteStoredRecord(UINT id) {
    Require(Store().deletItemByOID(id, false) == VG_OK, "delete a record");
}

std::vector<TestRecord> StoredRecords() {
    Store store;
    // Oldest first returns records with generated times in the order in which they were stored.
    Require(store.SetCategoryAndSortOrder(VG_CATEGORY_ALL, VG_SORT_OLDEST_FIRST) == VG_OK, "list the records");
    std::vector<TestRecord> records;
    for (int index = 0; index < store.GetCount(); ++index) {
        const CVestigaItem& item = *store.GetItem(index);
        // The values are positional and have to follow the order of TestRecord's fields.
        records.push_back({ToUtf8(item.GetName()), item.GetCategory(), ToUtf8(item.GetPhone()),
                           ToUtf8(item.GetAddress()), ToUtf8(item.GetNote()), item.GetGeoNS(), item.GetGeoEW(),
                           item.GetCLLGeoNS(), item.GetCLLGeoEW(), Contents(item.GetThumbnailPath()),
                           Contents(item.GetVoicePath()), item.GetRating(), *item.GetCreateTime()});
    }
    return records;
}

std::vector<std::string> StoredNames() {
    std::vector<std::string> names;
    for (const TestRecord& record : StoredRecords())
        names.push_back(record.name);
    return names;
}
