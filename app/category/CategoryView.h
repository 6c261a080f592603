/*
 * Declares the category screen together with the state machine that moves records to and from a
 * storage card. Both directions share m_transfer, m_total, m_index and the pause count; the
 * direction decides which timer and which step method are used. A transfer begins in
 * StartTransfer, advances by timer ticks through ContinueTransfer and goes back to None in
 * FinishTransfer.
 */
#pragma once

#include <array>
#include <string>

#include "app/ResourceIds.h"
#include "app/category/ConflictDialog.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpSeparator.h"
#include "ui/core/AcView.h"

class MainWnd;

/// The first screen: the five categories, and the commands that concern all records. It also drives an export or
/// import, a few records with each tick of a timer.
class CategoryView : public AcView {
public:
    // Keeps a reference, so the main window must outlive the view.
    explicit CategoryView(MainWnd& main) : m_main(main) {}

    /// Before each push.
    bool EnsureBuilt();
    bool IsTransferring() const { return m_transfer != Transfer::None; }

    std::u16string_view GetName() const override { return u"CategoryView"; }
    bool BuildControl(BmpBuilder& builder) override;

    bool OnPushToViewStack(AcView* previousTop) override;
    void OnPopFromViewStack(AcView* newTop) override;
    void OnActivate(AcView* previous) override;
    void OnViewShow() override;
    void OnViewHide() override;
    // Losing the window adds a pause and regaining it takes one away. Both are ignored while
    // nothing is being transferred, so StartTransfer has to begin with the count that fits the
    // window's state.
    void OnWndActivate() override { ChangePauseCount(-1); }
    void OnWndDeactivate() override { ChangePauseCount(+1); }

    void Draw(HDC dc, const RECT& paintRect) override;
    void DrawListItem(HDC dc, int row, const RECT& rowRect, bool selected) override;
    void OnListItemClick(CBmpListView& list, int row) override;
    bool OnFlick(const FlickInfo& flick) override;
    bool OnTimer(UINT id) override;
    void OnLeftSoftKey() override;
    void OnCommand(UINT id) override;

private:
    // Sets the number of list rows, the icons per style and the icon names in FindRowStyle; a new
    // category needs an entry in each.
    static constexpr int kCategoryCount = 5;

    struct RowStyle {
        std::array<CBmpImage*, kCategoryCount> icons{};
        CBmpLabel* text = nullptr;
    };

    enum class Transfer { None, Export, Import };
    /// What became of one record of an import.
    enum class ImportStep { Imported, Left, Cancelled, Failed };

    static RowStyle FindRowStyle(const BmpBuilder& builder, std::u16string_view suffix);
    void ShowMenuBar();
    void DeleteAll();

    // CategoryViewTransfer.cpp: what export and import share
    void StartTransfer(Transfer transfer, int total);
    void ContinueTransfer();
    void ScheduleStep(DWORD delay);
    void CountRecord();
    void FinishTransfer();
    void CancelTransfer();
    // Unlike CancelTransfer, this asks first and holds the transfer while the question is open.
    void AskToCancelTransfer();
    void ChangePauseCount(int change);
    void ShowProgress(bool show);

    // CategoryViewExport.cpp
    void BeginExport();
    // Returns the number of records, 0 if there are none, or a negative code. It leaves the folder
    // it tried last in m_exportFolder.
    int BeginExportOnFirstFittingCard(const std::vector<std::u16string>& cards);
    bool DoExport();
    void EndExport();
    void CancelExport();

    // CategoryViewImport.cpp
    void BeginImport();
    bool DoImport();
    // `storedId` is the record already in the database that the imported one collides with.
    ImportStep ResolveDuplicate(UINT storedId);
    void EndImport();
    void CancelImport();
    // Ends an import after an error and tells the user why; CancelImport ends it without a
    // message.
    void StopImport();
    void FinishImport();

    MainWnd& m_main;
    bool m_built = false;

    CBmpListView* m_list = nullptr;
    CBmpImage* m_selection = nullptr;
    CBmpSeparator* m_separator = nullptr;
    RowStyle m_normalStyle;
    RowStyle m_selectedStyle;

    CBmpColorBlock* m_cover = nullptr;
    CBmpLabel* m_progressTitle = nullptr;
    CBmpLabel* m_percentage = nullptr;

    /// Before each record of a transfer, in milliseconds.
    static constexpr DWORD kRecordDelay = 200;

    Transfer m_transfer = Transfer::None;
    // Above zero during a transfer, which CountRecord needs for its division.
    int m_total = 0;
    // The next record to handle, counted from 0. The transfer is complete once it reaches m_total.
    int m_index = 0;
    // A count and not a flag, because an inactive window and an open question can both hold the
    // transfer at once. Steps run while it is 0.
    int m_pauseCount = 0;
    std::u16string m_exportFolder;
    // Kept from one record to the next, so that an answer for all duplicates lasts until the
    // import ends. BeginImport resets it.
    DuplicateDecision m_duplicateDecision = DuplicateDecision::Leave;
};
