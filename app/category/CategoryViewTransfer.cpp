// What an export and an import share: the timer, the progress, pausing and cancelling.

#include "app/Controls.h"
#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/WindowMessages.h"
#include "app/category/CategoryView.h"
#include "ui/util/SystemHelpers.h"

namespace {

// The short interval lets the window handle input between steps; the long one is for looking now
// and then whether a pause is over.
constexpr DWORD kStepInterval = 30;
constexpr DWORD kPausedInterval = 1000;

}  // namespace

// `total` must be above zero. m_transfer has to be set first, because ScheduleStep picks the timer
// by it and ShowMenuBar the menu bar.
void CategoryView::StartTransfer(Transfer transfer, int total) {
    m_transfer = transfer;
    m_total = total;
    m_index = 0;
    // An inactive window starts with one pause, which its next activation takes away. Starting at
    // 0 would let that activation bring the count to -1.
    m_pauseCount = m_main.IsActive() ? 0 : 1;

    SetLabelText(m_progressTitle, LoadText(transfer == Transfer::Export ? IDS_EXPORTING : IDS_IMPORTING));
    SetLabelText(m_percentage, u"0%");
    ShowProgress(true);
    InvalidateAll();
    ScheduleStep(kStepInterval);
    ShowMenuBar();
}

// Setting a timer again under the same window and id replaces it, so repeated calls change the
// interval and do not add timers.
void CategoryView::ScheduleStep(DWORD delay) {
    SetTimer(m_main.GetHandle(), m_transfer == Transfer::Export ? TIMERID_EXPORT : TIMERID_IMPORT, delay);
}

// Handles one tick. A paused transfer keeps its timer, at the slower interval, and so resumes by
// itself. If the step returns false, the transfer has ended and its timer is gone, so nothing may
// be scheduled.
void CategoryView::ContinueTransfer() {
    const bool exporting = m_transfer == Transfer::Export;
    DebugLog(exporting ? u"DoExport %d / %d" : u"DoImport %d / %d", m_index, m_total);
    if (m_pauseCount > 0) {
        DebugLog(u"Pause Request Count: %d", m_pauseCount);
        DebugLog(u"Pause");
        ScheduleStep(kPausedInterval);
    } else if (exporting ? DoExport() : DoImport()) {
        ScheduleStep(kStepInterval);
    }
}

void CategoryView::CountRecord() {
    ++m_index;
    // The division rounds down: 7 of 40 records show 17%, and 100% appears with the last record
    // alone.
    SetLabelText(m_percentage, Format(u"%d%%", m_index * 100 / m_total));
    // Paints at once, because an export may handle several records before the next message is
    // processed.
    UpdateWindow(m_main.GetHandle());
}

// The common end of both directions. Killing both timers spares it from knowing which one ran, and
// m_transfer must be None before ShowMenuBar chooses the bar.
void CategoryView::FinishTransfer() {
    KillTimer(m_main.GetHandle(), TIMERID_EXPORT);
    KillTimer(m_main.GetHandle(), TIMERID_IMPORT);
    m_transfer = Transfer::None;
    ShowProgress(false);
    InvalidateAll();
    ShowMenuBar();
}

// Does nothing when no transfer runs, so OnPopFromViewStack can call it without checking.
void CategoryView::CancelTransfer() {
    if (m_transfer == Transfer::Export)
        CancelExport();
    else if (m_transfer == Transfer::Import)
        CancelImport();
}

void CategoryView::AskToCancelTransfer() {
    if (!IsTransferring())
        return;
    const bool exporting = m_transfer == Transfer::Export;

    // The timer goes on ticking under the question.
    ++m_pauseCount;
    const bool cancel =
        AskYesNo(m_main.GetHandle(), LoadText(exporting ? IDS_ASK_CANCEL_EXPORT : IDS_ASK_CANCEL_IMPORT),
                 exporting ? IDS_EXPORT_CAPTION : IDS_IMPORT_CAPTION);
    // Takes back just its own pause, so one from an inactive window remains. After a No the
    // transfer goes on with the next tick that finds the count at 0.
    --m_pauseCount;
    if (cancel)
        CancelTransfer();
}

// `change` is +1 or -1. Outside a transfer it is dropped, since StartTransfer sets the count
// afresh.
void CategoryView::ChangePauseCount(int change) {
    if (!IsTransferring())
        return;
    m_pauseCount += change;
    DebugLog(u"Process Pause Request Count: %d", m_pauseCount);
}

// While shown, the cover also blocks pen and keys, so the list beneath cannot be used during a
// transfer. Both blocks must be lifted again when it is hidden.
void CategoryView::ShowProgress(bool show) {
    ShowControls({m_cover, m_progressTitle, m_percentage}, show);
    if (m_cover) {
        m_cover->SetBlocksPen(show);
        m_cover->SetBlocksKeys(show);
    }
}
