/*
 * Writes the records to a storage card under an unfinished name and gives the file its final name
 * once it is complete. BeginExport finds a card and asks the user, DoExport appends a small batch
 * per timer tick, and EndExport or CancelExport closes the job. Both of these end in
 * FinishTransfer, which stops the timer.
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

void Warn(const MainWnd& main, TextId text) {
    ShowWarning(main.GetHandle(), LoadText(text), IDS_EXPORT_CAPTION);
}

// Expects a result that is not positive; 0 means that there was nothing to export.
TextId ReasonForRefusal(int result) {
    switch (result) {
    case 0:
        return IDS_EXPORT_NO_RECORDS;
    case CVestigaMgr::kTransferLacksSpace:
        return IDS_EXPORT_NO_SPACE;
    default:
        return IDS_EXPORT_FAILED;
    }
}

}  // namespace

void CategoryView::BeginExport() {
    DebugLog(u"CategoryView::BeginExport");
    const HWND window = m_main.GetHandle();
    const auto cards = RefreshFlashCardInfo();
    if (cards.empty())
        return Warn(m_main, IDS_EXPORT_NO_CARD);
    if (!AskYesNo(window, LoadText(IDS_ASK_EXPORT), IDS_EXPORT_CAPTION))
        return;

    // The record manager starts its export before the question about overwriting, because the
    // file's path depends on the card that was chosen. This call also sets m_exportFolder, so it
    // has to come before TransferFile.
    const int total = BeginExportOnFirstFittingCard(cards);
    const std::u16string file = TransferFile(m_exportFolder);
    if (total <= 0) {
        LogFailure(total);
        Warn(m_main, ReasonForRefusal(total));
    } else if (!PathExists(file) || AskYesNo(window, Format(LoadText(IDS_ASK_OVERWRITE), file), IDS_EXPORT_CAPTION)) {
        // Returning here skips the CancelExport below, which undoes the begun export after a
        // refusal or a No.
        return StartTransfer(Transfer::Export, total);
    }
    m_main.GetRecordManager().CancelExport();
}

// A negative result moves on to the next card, while 0 ends the search, since having no records
// does not depend on the card. If no card fits, the code from the last one is returned and decides
// the message.
int CategoryView::BeginExportOnFirstFittingCard(const std::vector<std::u16string>& cards) {
    int result = CVestigaMgr::kTransferFailed;
    for (const std::u16string& card : cards) {
        m_exportFolder = TransferFolder(card);
        CreateDirectoryW(m_exportFolder);
        result = m_main.GetRecordManager().BeginExport(m_exportFolder, UnfinishedTransferFile(m_exportFolder));
        if (result >= 0)
            break;
    }
    return result;
}

/// About one percent of the records. False when the export has ended.
bool CategoryView::DoExport() {
    // With 250 records a tick handles two, with 40 it handles one. The end is checked before each
    // record, so a batch can stop early; if the last record completes a batch, the next tick ends
    // the export.
    for (int records = std::max(m_total / 100, 1); records > 0; --records) {
        if (m_index >= m_total) {
            EndExport();
            return false;
        }
        Sleep(kRecordDelay);
        if (const VGRet result = m_main.GetRecordManager().AppendExportRecord(m_index)) {
            LogFailure(result);
            // Cancelling comes before the warning, so the timer is already stopped and the
            // progress hidden while the message is open.
            CancelExport();
            Warn(m_main, IDS_EXPORT_FAILED);
            return false;
        }
        CountRecord();
    }
    return true;
}

void CategoryView::EndExport() {
    DebugLog(u"CategoryView::EndExport");
    const std::u16string unfinished = UnfinishedTransferFile(m_exportFolder);
    const std::u16string file = TransferFile(m_exportFolder);

    // The earlier backup stays until the new one is whole: a card can be pulled at any moment.
    const VGRet result = m_main.GetRecordManager().EndExport();
    // The file is renamed only if the record manager closed it without an error. If either step
    // fails, the unfinished file is deleted.
    if (result == VG_OK && MoveFileW(unfinished, file)) {
        ShowInformation(m_main.GetHandle(), Format(LoadText(IDS_EXPORT_DONE), file), IDS_EXPORT_CAPTION);
    } else {
        LogFailure(result);
        DeleteFileW(unfinished);
        Warn(m_main, IDS_EXPORT_FAILED);
    }
    FinishTransfer();
}

// A failure is logged, and the view still leaves the transfer state; otherwise it would stay
// covered by the progress display.
void CategoryView::CancelExport() {
    DebugLog(u"CategoryView::CancelExport");
    if (const VGRet result = m_main.GetRecordManager().CancelExport())
        LogFailure(result);
    FinishTransfer();
}
