#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string_view>

#include "engine/StVector.h"
#include "engine/VestigaItem.h"
#include "engine/VestigaUtil.h"

class CExportWriter;
class CImportReader;
class FolderLock;
class HeldRecord;

namespace store {
struct InsertOptions;
}

class CVestigaRecorder {};

/// The record store and a list of its records, filtered by category and sorted. One for each process, used from one
/// thread; it sees the changes of other processes at its next reload.
///
/// While an export or import runs the manager is busy: what reads the list or changes the store answers VG_BUSY or
/// null.
class VESTIGA_EXPORT CVestigaMgr {
public:
    static constexpr int kMaxRecords = 500;

    /// As the photo or voice path of an update: delete that file.
    static constexpr WCHAR kRemoveFile[] = u"remove";

    /// What BeginExport and BeginImport answer in place of a count.
    static constexpr int kTransferFailed = -1;
    static constexpr int kTransferLacksSpace = -2;

    /// Why an import could not begin, or stopped.
    enum class ImportFault { None, DamagedFile, FullDisk, Other };

    CVestigaMgr();
    CVestigaMgr(const CVestigaMgr&) = delete;
    CVestigaMgr& operator=(const CVestigaMgr&) = delete;
    virtual ~CVestigaMgr();

    /// Opens the store, or makes it. One that is corrupt or of another version is set aside. The list is not loaded.
    bool Init();
    int GetDBVersion() const { return m_dbVersion; }

    // The list. Its records belong to the manager and are valid until the next reload.

    int GetCount() const { return m_items.GetCount(); }
    CVestigaItem* GetItem(int index);
    CVestigaItem* GetItemByUID(UINT uid);
    VG_CATEGORY GetCategory() const { return m_category; }
    int GetSortOrder() const { return m_sortOrder; }

    /// Each reloads the list.
    VGRet SetCategory(VG_CATEGORY category);
    VGRet SetSortOrder(int sortOrder);
    VGRet SetCategoryAndSortOrder(VG_CATEGORY category, int sortOrder);
    VGRet refreshItems();
    void clearItems();

    // The store.

    /// Reads past the list. Also works during an import.
    VGRet GetItemByUIDInDatabase(UINT uid, CVestigaItem* item);
    /// 0 when there is none.
    UINT getOIDByCreateTime(const FILETIME& time);
    /// -1 on failure.
    int getTotalRecordCount();

    /// Stores the record with copies of its files, writes its id into it, and reloads. A create time of zero means now.
    /// With VG_ALREADY_EXIST the id is that of the record in the way.
    VGRet InsertItem(CVestigaItem* item);
    VGRet insertItem(CVestigaItem* item, bool refresh, bool keepTimes);

    /// Rewrites the record of that id and reloads. An empty path keeps the stored file. After a failure the stored
    /// record and its files are as they were.
    VGRet UpdateItem(CVestigaItem* item);

    VGRet DeletItem(int index);
    VGRet deletItemByOID(UINT uid, bool refresh);
    /// Does not reload.
    VGRet DeleteAllItems();

    // Export: BeginExport, AppendExportRecord for each index, then EndExport or CancelExport.

    /// The number of records to export; the export runs only when that is positive.
    int BeginExport(std::u16string_view folder, std::u16string_view file);
    VGRet AppendExportRecord(int index);
    VGRet EndExport();
    VGRet CancelExport();

    // Import: BeginImport, FetchImportRecord for each index, then EndImport or CancelImport. The caller reloads.

    /// The number of records that the file holds whole, of which `allowed` fit; the import runs only when it is
    /// positive. A damaged file gives those before the damage, and -1 only when there are none.
    int BeginImport(std::u16string_view file, int& allowed);
    /// Inserts the next record. With VG_ALREADY_EXIST it is held instead, and `uid` names the stored one.
    VGRet FetchImportRecord(int index, DWORD& uid);
    /// Replaces the stored record by the held one, which gets a new id. After a failure the stored one is untouched.
    VGRet CommitImportRecord(int index);
    VGRet EndImport();
    VGRet CancelImport();
    /// Why the latest BeginImport, FetchImportRecord or CommitImportRecord failed. After one that went well,
    /// DamagedFile when the file is damaged after the records that it holds whole, which are still read.
    ImportFault GetImportFault() const { return m_importFault; }
    /// How many records the store holds from the latest import's file: a record that the file holds twice, or that
    /// replaced one that the same import stored, counts once, and one left for the stored record not at all.
    int GetImportedCount() const { return static_cast<int>(m_importedTimes.size()); }

    // Hand-offs to the message composer.

    static void SendSMS(const CVestigaItem* item);
    static void SendMMS(const CVestigaItem* item);
    static void SendEMail(const CVestigaItem* item);

    CVestigaUtil* GetUtility() { return &m_utility; }
    bool GetVestigaRecorder(CVestigaRecorder** recorder);
    VGRet SetMode(VGMGR_DATAMODE mode);

    /// The version of a volume file; -1 when it is missing or cannot be read.
    static int getDBVer(std::u16string_view volumePath);
    /// Fills the record's empty paths with its stored files, where it has them.
    static void addAttachedFiles(CVestigaItem* item);
    static void curTimeToFiletime(FILETIME& time);
    static void deleteAllFiles(std::u16string_view folder);
    static bool checkFreeSpace(std::u16string_view folder, std::uint64_t bytes);

private:
    enum class Mode { Idle, Exporting, Importing };

    bool isBusy() const { return m_mode != Mode::Idle; }
    VGRet storeItem(CVestigaItem* item, const store::InsertOptions& options, bool keepTimes);
    int prepareExport(std::u16string_view folder, std::u16string_view file);
    VGRet restoreCategory();
    /// Of the reader's latest failure, or else of the disk's.
    ImportFault readFault() const;
    /// What a step that went well leaves: whether the file is damaged after its whole records.
    ImportFault faultOfFile() const;

    StVector<CVestigaItem> m_items;
    CVestigaRecorder m_recorder;
    CVestigaUtil m_utility;
    VG_CATEGORY m_category = VG_CATEGORY_ALL;
    VG_CATEGORY m_savedCategory = VG_CATEGORY_ALL;
    int m_sortOrder = VG_SORT_NEWEST_FIRST;
    int m_dbVersion = -1;
    Mode m_mode = Mode::Idle;

    /// Held while an import runs. It goes after the copies that the reader and the held record own.
    std::unique_ptr<FolderLock> m_importClaim;
    std::unique_ptr<CExportWriter> m_writer;
    std::unique_ptr<CImportReader> m_reader;
    int m_runningCount = 0;
    std::unique_ptr<HeldRecord> m_pending;
    ImportFault m_importFault = ImportFault::None;
    std::set<std::uint64_t> m_importedTimes;  ///< the create times of the records stored from the file
};

extern "C" {
VESTIGA_EXPORT bool CreateVestigaMgr(CVestigaMgr** manager);
VESTIGA_EXPORT bool ReleaseVestigaMgr(CVestigaMgr* manager);
}
