#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/category/CategoryView.h"
#include "app/category/StorageCards.h"
#include "app/category/TransferPaths.h"
#include "ui/util/BufferedFile.h"
#include "ui/util/DebugLog.h"
#include "ui/util/SystemHelpers.h"

namespace {

void Warn(const MainWnd& main, TextId text, const auto&... arguments) {
    ShowWarning(main.GetHandle(), Format(LoadText(text), arguments...), IDS_IMPORT_CAPTION);
}

}  // namespace

void CategoryView::BeginImport() {
    DebugLog(u"CategoryView::BeginImport");
    const auto cards = RefreshFlashCardInfo();
    if (cards.empty())
        return Warn(m_main, IDS_IMPORT_NO_CARD);
    const std::u16string file = TransferFile(TransferFolder(cards.front()));
    if (!PathExists(file))
        return Warn(m_main, IDS_IMPORT_NO_FILE, file);
    if (!AskYesNo(m_main.GetHandle(), Format(LoadText(IDS_ASK_IMPORT), file), IDS_IMPORT_CAPTION))
        return;

    CVestigaMgr& records = m_main.GetRecordManager();
    int allowed = 0;
    const int total = records.BeginImport(file, allowed);
    DebugLog(u"BeginImport %d %d", total, allowed);
    if (total > 0 && allowed >= total) {
        m_duplicateDecision = DuplicateDecision::Leave;
        return StartTransfer(Transfer::Import, total);
    }

    records.CancelImport();
    if (total < 0)
        LogFailure(total);
    if (total == CVestigaMgr::kTransferLacksSpace)
        Warn(m_main, IDS_IMPORT_NO_SPACE);
    else if (total > 0)
        Warn(m_main, IDS_IMPORT_TOO_MANY, CVestigaMgr::kMaxRecords, CVestigaMgr::kMaxRecords - allowed, total);
}

/// One record. False when the import has ended.
bool CategoryView::DoImport() {
    if (m_index >= m_total) {
        EndImport();
        return false;
    }
    Sleep(kRecordDelay);

    DWORD storedId = 0;
    const VGRet result = m_main.GetRecordManager().FetchImportRecord(m_index, storedId);
    if (result == VG_OK || (result == VG_ALREADY_EXIST && ResolveDuplicate(storedId))) {
        CountRecord();
        return true;
    }
    if (result != VG_ALREADY_EXIST)
        LogFailure(result);
    CancelImport();
    return false;
}

/// False when the import is not to go on.
bool CategoryView::ResolveDuplicate(UINT storedId) {
    using enum DuplicateDecision;
    CVestigaMgr& records = m_main.GetRecordManager();
    if (m_duplicateDecision != ReplaceAll && m_duplicateDecision != LeaveAll) {
        CVestigaItem stored;
        records.GetItemByUIDInDatabase(storedId, &stored);
        m_duplicateDecision = ConflictDialog(m_main.GetHandle(), Format(LoadText(IDS_DUPLICATE), stored.GetName()));
    }

    if (m_duplicateDecision == Cancel)
        return false;
    if (m_duplicateDecision == Leave || m_duplicateDecision == LeaveAll) {
        OutputDebugStringW(u"\n.........................Leave\n");
        return true;
    }
    if (const VGRet result = records.CommitImportRecord(m_index)) {
        LogFailure(result);
        return false;
    }
    OutputDebugStringW(u"\n.........................Replace\n");
    return true;
}

void CategoryView::EndImport() {
    DebugLog(u"CategoryView::EndImport");
    if (const VGRet result = m_main.GetRecordManager().EndImport())
        LogFailure(result);
    ShowInformation(m_main.GetHandle(), LoadText(IDS_IMPORT_DONE), IDS_IMPORT_CAPTION);
    FinishImport();
}

void CategoryView::CancelImport() {
    DebugLog(u"CategoryView::CancelImport");
    if (const VGRet result = m_main.GetRecordManager().CancelImport())
        LogFailure(result);
    FinishImport();
}

void CategoryView::FinishImport() {
    CVestigaMgr& records = m_main.GetRecordManager();
    records.SetCategoryAndSortOrder(records.GetCategory(), records.GetSortOrder());
    FinishTransfer();
}
