// Imports the input as a transfer file. Whatever gets into the store must come through a backup of its own.

#include "engine/Folders.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Files.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/Sandbox.h"

namespace {

// Imports the input into an emptied store, exports what was stored, and imports that backup over
// the same records. The count must stay as it was, which shows that the records are recognised and
// replaced, not added again. One manager and one transfer file serve all runs, so each run begins
// by emptying the store and writing the file anew. Seeds are made by the same export code that the
// check uses.
constexpr std::u16string_view kFile = u"\\transfer";

CVestigaMgr& EmptyStore() {
    static CVestigaMgr manager;
    static const bool isOpen = manager.Init();
    // The store is opened on the first call alone but emptied on every one.
    Require(isOpen && manager.DeleteAllItems() == VG_OK, "the store stays usable");
    return manager;
}

void Export(CVestigaMgr& manager) {
    // A count of zero or below skips the loop, and EndExport must then still report success.
    const int count = manager.BeginExport(u"\\", kFile);
    for (int index = 0; index < count; ++index)
        Require(manager.AppendExportRecord(index) == VG_OK, "a stored record can be exported");
    Require(manager.EndExport() == VG_OK, "the export ends well");
}

/// Answers the number of records that are stored afterwards.
int Import(CVestigaMgr& manager) {
    int allowed = 0;
    // The loop is bound by allowed, which the call fills in, and not by its result. EndImport
    // follows only an import that began with something in it.
    if (manager.BeginImport(kFile, allowed) > 0) {
        for (int index = 0; index < allowed; ++index) {
            // A record that is already stored waits for a decision, and committing it is the
            // answer to replace it. Other results need no second call here.
            if (DWORD uid; manager.FetchImportRecord(index, uid) == VG_ALREADY_EXIST)
                manager.CommitImportRecord(index);
        }
        manager.EndImport();
    }
    // Checked after EndImport, as unpacked files may still be in use until then.
    Require(FindFiles(std::u16string(kTemporaryFolder) + u"*").empty(), "an import leaves no unpacked file behind");
    Require(manager.refreshItems() == VG_OK, "the list can be loaded");
    return manager.GetCount();
}

/// A backup holds places made at a date that has been.
FILETIME Day(WORD day) {
    // The third value is the day of the week, which the conversion ignores, so Day(2) is 2 March
    // 2009.
    return SystemTimeToFileTime({2009, 3, 0, day}).value();
}

}  // namespace

std::vector<std::string> Seeds() {
    WritePhoneFile(u"\\photo.jpg", "photo");
    WritePhoneFile(u"\\voice.amr", "voice");
    const VestigaItemStruct records[] = {
        {.createTime = Day(1), .name = u"A"},
        {VG_CATEGORY_DINING,
         Day(2),
         {},
         3,
         48.137,
         11.575,
         -33.9,
         -70.7,
         u"Café 🍜",
         u"089",
         u"Street",
         u"Note",
         u"\\photo.jpg",
         u"\\voice.amr"},
        {.createTime = Day(3), .name = u"Spoken", .voicePath = u"\\voice.amr"},
    };

    CVestigaMgr& manager = EmptyStore();
    std::vector<std::string> seeds;
    // The store is not emptied in between, so the seeds hold one, two and three records.
    for (const VestigaItemStruct& fields : records) {
        CVestigaItem item(0, fields);
        manager.InsertItem(&item);
        Export(manager);
        seeds.push_back(ReadPhoneFile(kFile));
    }
    return seeds;
}

void Fuzz(std::string_view input) {
    CVestigaMgr& manager = EmptyStore();
    WritePhoneFile(kFile, input);
    const int count = Import(manager);
    if (count == 0)
        return;

    for (int index = 0; index < count; ++index) {
        WCHAR position[CVestigaItem::kGeoCodeTextSize];
        // Formats positions that came straight from the input, into a buffer of the size that the
        // item itself states.
        manager.GetItem(index)->GetGeoCodeInDMFormat(position);
    }
    Export(manager);
    // The first import's records are still stored here. If a backup changed what identifies a
    // record, the count would grow.
    Require(Import(manager) == count, "each record of a backup replaces itself");
}
