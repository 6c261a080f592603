/*
 * Keeps a filtered, sorted list in memory in front of the record store. The public changes refuse
 * while a transfer runs, write to the store, and mostly reload the list afterwards, which ends the
 * life of the records handed out before. The lower-case variants do not test for a transfer, as
 * the import itself stores through them.
 */
#include "engine/VestigaMgr.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/store/Attachments.h"
#include "engine/store/RecordStore.h"
#include "engine/store/StoreSetUp.h"
#include "engine/transfer/ExportWriter.h"
#include "engine/transfer/HeldRecord.h"
#include "engine/transfer/ImportReader.h"
#include "engine/transfer/UnpackedCopies.h"
#include "platform/base/Files.h"

CVestigaMgr::CVestigaMgr() : m_writer(std::make_unique<CExportWriter>()), m_reader(std::make_unique<CImportReader>()) {
    // The data folder comes first because the other two lie inside it, and it must exist before
    // Init opens the volume there.
    for (const auto folder : {kDataFolder, kVoicesFolder, kPhotosFolder})
        CreateDirectoryW(folder);
}

CVestigaMgr::~CVestigaMgr() = default;

bool CVestigaMgr::Init() {
    const auto version = store::Open(Format(u"%s%s", kDataFolder, u"velmovestiga.vol"));
    m_dbVersion = version.value_or(-1);
    if (!version)
        return Failed(false);
    ClearUnpackedCopies();
    return true;
}

int CVestigaMgr::getDBVer(std::u16string_view volumePath) {
    return store::ProbeVersion(volumePath).value_or(-1);
}

CVestigaItem* CVestigaMgr::GetItem(int index) {
    CVestigaItem* item = isBusy() ? nullptr : m_items.GetAt(index);
    // Fills the paths in the listed record itself, so a path once found is not looked up again
    // until a reload.
    addAttachedFiles(item);
    return item ? item : Failed(nullptr, index);
}

CVestigaItem* CVestigaMgr::GetItemByUID(UINT uid) {
    // Searches the loaded list only: a stored record that the current category leaves out is not
    // found here, but is by GetItemByUIDInDatabase.
    const auto found = std::ranges::find(m_items, uid, &CVestigaItem::GetUID);
    return found != m_items.end() ? GetItem(static_cast<int>(found - m_items.begin())) : Failed(nullptr, uid);
}

VGRet CVestigaMgr::SetCategory(VG_CATEGORY category) {
    return SetCategoryAndSortOrder(category, m_sortOrder);
}

VGRet CVestigaMgr::SetSortOrder(int sortOrder) {
    return SetCategoryAndSortOrder(m_category, sortOrder);
}

VGRet CVestigaMgr::SetCategoryAndSortOrder(VG_CATEGORY category, int sortOrder) {
    if (isBusy())
        return Failed(VG_BUSY);
    // Both are kept even if the reload fails, so the next refreshItems uses them.
    m_category = category;
    m_sortOrder = sortOrder;
    return refreshItems();
}

VGRet CVestigaMgr::refreshItems() {
    auto items = store::List(m_category, m_sortOrder);
    if (!items)
        return Failed(VG_FAIL);
    // Reached only with a complete new list; after a failure the old one, and the pointers into
    // it, stay valid.
    m_items = std::move(*items);
    return VG_OK;
}

void CVestigaMgr::clearItems() {
    m_items.Clear();
}

VGRet CVestigaMgr::GetItemByUIDInDatabase(UINT uid, CVestigaItem* item) {
    // Only an export blocks this, so that an import's caller can look at the stored record that a
    // fetched one collides with. On failure the caller's item is unchanged.
    auto found = item && m_mode != Mode::Exporting ? store::Find(uid) : std::nullopt;
    if (!found)
        return Failed(VG_FAIL, uid);
    *item = std::move(*found);
    addAttachedFiles(item);
    return VG_OK;
}

UINT CVestigaMgr::getOIDByCreateTime(const FILETIME& time) {
    return store::FindByCreateTime(time).value_or(0);
}

int CVestigaMgr::getTotalRecordCount() {
    const auto count = store::Count();
    return count ? *count : Failed(-1);
}

VGRet CVestigaMgr::InsertItem(CVestigaItem* item) {
    if (isBusy())
        return Failed(VG_BUSY);
    // The record limit applies here only. An import goes through insertItem without it and counts
    // for itself.
    const VGRet result = storeItem(item, {.limit = kMaxRecords}, /*keepTimes=*/false);
    return result == VG_OK ? refreshItems() : result;
}

VGRet CVestigaMgr::insertItem(CVestigaItem* item, bool refresh, bool keepTimes) {
    const VGRet result = storeItem(item, {}, keepTimes);
    return result == VG_OK && refresh ? refreshItems() : result;
}

VGRet CVestigaMgr::storeItem(CVestigaItem* item, const store::InsertOptions& options, bool keepTimes) {
    if (!item)
        return Failed(VG_FAIL);
    VestigaItemStruct fields = item->GetFields();
    // The modify time is always now, but a create time that is already set is kept.
    if (!keepTimes) {
        curTimeToFiletime(fields.modifyTime);
        if (fields.createTime == FILETIME{})
            fields.createTime = fields.modifyTime;
    }
    const auto [result, uid] = store::Insert(fields, options);
    // An id can come with a failure too: for VG_ALREADY_EXIST it is the stored record's, and
    // FetchImportRecord reads it from the item.
    if (uid != 0)
        item->m_uid = uid;
    return result == VG_OK ? result : Failed(result, result);
}

VGRet CVestigaMgr::UpdateItem(CVestigaItem* item) {
    if (isBusy())
        return Failed(VG_BUSY);
    if (!item || item->GetUID() == 0)
        return Failed(VG_FAIL);
    // The new modify time goes into this copy and the store, not into the caller's item.
    VestigaItemStruct fields = item->GetFields();
    curTimeToFiletime(fields.modifyTime);
    return store::Update(item->GetUID(), fields) ? refreshItems() : Failed(VG_FAIL, item->GetUID());
}

VGRet CVestigaMgr::DeletItem(int index) {
    if (isBusy())
        return Failed(VG_BUSY);
    const CVestigaItem* item = m_items.GetAt(index);
    // The id is passed by value, as the reload destroys the record that `item` points to.
    return item ? deletItemByOID(item->GetUID(), /*refresh=*/true) : Failed(VG_FAIL, index);
}

VGRet CVestigaMgr::deletItemByOID(UINT uid, bool refresh) {
    if (!store::Delete(uid))
        return Failed(VG_FAIL, uid);
    return refresh ? refreshItems() : VG_OK;
}

VGRet CVestigaMgr::DeleteAllItems() {
    if (isBusy())
        return Failed(VG_BUSY);
    const auto deleteFiles = [] {
        for (const AttachmentKind& kind : kAttachmentKinds)
            deleteAllFiles(kind.folder);
    };
    // The files' removal is handed to the store as a callback, so it is the store that decides
    // when, and whether, it runs.
    return store::DeleteAll(deleteFiles) ? VG_OK : Failed(VG_FAIL);
}

bool CVestigaMgr::GetVestigaRecorder(CVestigaRecorder** recorder) {
    if (isBusy() || !recorder)
        return Failed(false);
    *recorder = &m_recorder;
    return true;
}

VGRet CVestigaMgr::SetMode(VGMGR_DATAMODE) {
    return VG_NOT_SUPPORTED;
}

void CVestigaMgr::addAttachedFiles(CVestigaItem* item) {
    if (!item)
        return;
    if (item->m_voicePath.empty())
        item->m_voicePath = kVoiceNote.ExistingPathOf(item->m_uid);
    if (item->m_thumbnailPath.empty())
        item->m_thumbnailPath = kPhoto.ExistingPathOf(item->m_uid);
}

void CVestigaMgr::curTimeToFiletime(FILETIME& time) {
    // This is local time, not UTC. A failed conversion gives zero.
    time = SystemTimeToFileTime(GetLocalTime()).value_or(FILETIME{});
}

void CVestigaMgr::deleteAllFiles(std::u16string_view folder) {
    // Without this test an empty folder would become the prefix "\" and the files of the root
    // would be deleted.
    if (folder.empty())
        return;
    const std::u16string prefix = std::u16string(folder) + (folder.ends_with(u'\\') ? u"" : u"\\");
    for (const FileInfo& entry : FindFiles(prefix + u"*.*"))
        DeleteFileW(prefix + entry.name);
}
