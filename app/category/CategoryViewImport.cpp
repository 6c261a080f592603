/*
 * Brings records in from the transfer file of the first storage card, one record per timer tick.
 * BeginImport checks the file and the free places, DoImport fetches a record and has
 * ResolveDuplicate settle a collision with a stored one. An import ends through EndImport,
 * CancelImport or StopImport, and all three pass through FinishImport.
 */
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

/// Why an import that has run stopped, with the records that it has stored.
TextId ReasonForStop(CVestigaMgr::ImportFault fault, int imported) {
    using enum CVestigaMgr::ImportFault;
    // If nothing was stored, the plain message about a damaged file is enough; otherwise the text
    // is one that can name how many records came in.
    if (fault == DamagedFile)
        return imported == 0 ? IDS_IMPORT_DAMAGED : IDS_IMPORT_STOPPED_DAMAGED;
    return fault == FullDisk ? IDS_IMPORT_STOPPED_FULL : IDS_IMPORT_STOPPED;
}

/// With the places that the journal holds from the file, however often the file holds one.
void WarnOfStop(MainWnd& main, CVestigaMgr::ImportFault fault) {
    // The count comes from the record manager and not from m_index, which also counts duplicates
    // that were left alone.
    const int imported = main.GetRecordManager().GetImportedCount();
    Warn(main, ReasonForStop(fault, imported), imported);
}

}  // namespace

void CategoryView::BeginImport() {
    DebugLog(u"CategoryView::BeginImport");
    const auto cards = RefreshFlashCardInfo();
    if (cards.empty())
        return Warn(m_main, IDS_IMPORT_NO_CARD);
    // Unlike the export, which tries one card after another, this looks at the first card alone.
    const std::u16string file = TransferFile(TransferFolder(cards.front()));
    if (!PathExists(file))
        return Warn(m_main, IDS_IMPORT_NO_FILE, file);
    if (!AskYesNo(m_main.GetHandle(), Format(LoadText(IDS_ASK_IMPORT), file), IDS_IMPORT_CAPTION))
        return;

    CVestigaMgr& records = m_main.GetRecordManager();
    int allowed = 0;
    const int total = records.BeginImport(file, allowed);
    DebugLog(u"BeginImport %d %d", total, allowed);
    // An import runs completely or not at all: with 120 records in the file and 100 allowed, it is
    // refused before anything is fetched.
    if (total > 0 && allowed >= total) {
        // Forgets an answer for all duplicates that was given in an earlier import.
        m_duplicateDecision = DuplicateDecision::Leave;
        return StartTransfer(Transfer::Import, total);
    }

    // Reached whenever the import does not start, including for an empty file, so the begun import
    // is closed before a message appears. The second number in the message about too many records
    // is the limit less the allowed count.
    records.CancelImport();
    if (total < 0)
        LogFailure(total);
    // A damaged file counts only the places that it holds whole.
    if (total == CVestigaMgr::kTransferLacksSpace)
        Warn(m_main, IDS_IMPORT_NO_SPACE);
    else if (total > 0)
        Warn(m_main, IDS_IMPORT_TOO_MANY, CVestigaMgr::kMaxRecords, CVestigaMgr::kMaxRecords - allowed, total);
    else if (total == 0)
        ShowInformation(m_main.GetHandle(), LoadText(IDS_IMPORT_EMPTY), IDS_IMPORT_CAPTION);
    else
        Warn(m_main, records.GetImportFault() == CVestigaMgr::ImportFault::DamagedFile ? IDS_IMPORT_DAMAGED
                                                                                       : IDS_IMPORT_NOT_BEGUN);
}

/// One record. False when the import has ended.
bool CategoryView::DoImport() {
    // Checked before fetching, so the tick after the last record ends the import.
    if (m_index >= m_total) {
        EndImport();
        return false;
    }
    Sleep(kRecordDelay);

    DWORD storedId = 0;
    // storedId is used only when the result is VG_ALREADY_EXIST, where it names the stored record.
    // That result is a question for the user and not an error.
    const VGRet result = m_main.GetRecordManager().FetchImportRecord(m_index, storedId);
    ImportStep step = ImportStep::Imported;
    if (result == VG_ALREADY_EXIST) {
        step = ResolveDuplicate(storedId);
    } else if (result != VG_OK) {
        LogFailure(result);
        step = ImportStep::Failed;
    }
    switch (step) {
    case ImportStep::Imported:
    case ImportStep::Left:
        // A duplicate that was left alone counts as handled as well, or the same record would be
        // fetched again on the next tick.
        CountRecord();
        return true;
    case ImportStep::Cancelled:
        CancelImport();
        return false;
    case ImportStep::Failed:
        StopImport();
        return false;
    }
    return false;
}

// Turns a decision about a duplicate into a step for DoImport. Leave and the single replacement
// hold for one record, so the dialog returns at the next duplicate; LeaveAll and ReplaceAll skip
// it from then on.
CategoryView::ImportStep CategoryView::ResolveDuplicate(UINT storedId) {
    using enum DuplicateDecision;
    CVestigaMgr& records = m_main.GetRecordManager();
    if (m_duplicateDecision != ReplaceAll && m_duplicateDecision != LeaveAll) {
        CVestigaItem stored;
        // The stored record is loaded just for its name, which the question shows.
        records.GetItemByUIDInDatabase(storedId, &stored);
        m_duplicateDecision = ConflictDialog(m_main.GetHandle(), Format(LoadText(IDS_DUPLICATE), stored.GetName()));
    }

    // Cancel has to be handled before the replacement below, which is the path for whatever is
    // neither Cancel nor one of the two Leave answers.
    if (m_duplicateDecision == Cancel)
        return ImportStep::Cancelled;
    if (m_duplicateDecision == Leave || m_duplicateDecision == LeaveAll) {
        OutputDebugStringW(u"\n.........................Leave\n");
        return ImportStep::Left;
    }
    // Fetching did not store the record because of the collision; this second call puts it in
    // place of the stored one.
    if (const VGRet result = records.CommitImportRecord(m_index)) {
        LogFailure(result);
        return ImportStep::Failed;
    }
    OutputDebugStringW(u"\n.........................Replace\n");
    return ImportStep::Imported;
}

// Reaching the last place is not proof of a whole file, since a damaged one counts just its
// readable places. The user is then told how many came in and not that the import is done. An
// error while closing is logged and does not change the message.
void CategoryView::EndImport() {
    DebugLog(u"CategoryView::EndImport");
    CVestigaMgr& records = m_main.GetRecordManager();
    // The file is damaged after the places that it holds whole.
    const bool damaged = records.GetImportFault() == CVestigaMgr::ImportFault::DamagedFile;
    if (const VGRet result = records.EndImport())
        LogFailure(result);
    if (damaged)
        WarnOfStop(m_main, CVestigaMgr::ImportFault::DamagedFile);
    else
        ShowInformation(m_main.GetHandle(), LoadText(IDS_IMPORT_DONE), IDS_IMPORT_CAPTION);
    FinishImport();
}

// Serves the user's cancel, the view being popped and StopImport. The view leaves the transfer
// state even if the record manager reports an error.
void CategoryView::CancelImport() {
    DebugLog(u"CategoryView::CancelImport");
    if (const VGRet result = m_main.GetRecordManager().CancelImport())
        LogFailure(result);
    FinishImport();
}

/// After a failure. What came in stays, and the user learns why the rest did not.
void CategoryView::StopImport() {
    // Ends the transfer first, so no timer tick can fetch another record while the warning is
    // open.
    CancelImport();
    WarnOfStop(m_main, m_main.GetRecordManager().GetImportFault());
}

// Sets the category and sort order to the values they already have, so the call is made for its
// effect on the record manager and not for a new choice. It runs after a cancelled import too,
// because records may have come in before.
void CategoryView::FinishImport() {
    CVestigaMgr& records = m_main.GetRecordManager();
    records.SetCategoryAndSortOrder(records.GetCategory(), records.GetSortOrder());
    FinishTransfer();
}
