/*
 * Builds and draws the category list, opens a category's records on a click and routes the menu
 * commands. While a transfer runs, the same screen shows its progress: timer ticks are passed on
 * to ContinueTransfer, the main window's menu bar replaces the view's own, and the left soft key
 * does nothing. Popping the view cancels the transfer.
 */
#include "app/category/CategoryView.h"

#include "app/Controls.h"
#include "app/ListRow.h"
#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/WindowMessages.h"
#include "ui/util/SystemHelpers.h"

// Builds once and then returns at once. After a failure m_built stays false, so the next call
// tries again.
bool CategoryView::EnsureBuilt() {
    m_built = m_built || (m_main.BuildCategoryViewControl() && BuildControl(m_main.GetSkinBuilder()));
    if (!m_built)
        LogFailure();
    return m_built;
}

// Reports success even if a control was not found, which is why later code checks m_list and
// m_cover before using them.
bool CategoryView::BuildControl(BmpBuilder& builder) {
    CreateMenuBar(m_main.GetInstance(), m_main.GetHandle(), IDR_CATEGORY_MENU);
    m_list = AddSkinControl<CBmpListView>(builder, u"listview_in_category");
    m_selection = FindTemplate<CBmpImage>(builder, u"category_selitem_bk");
    m_separator = FindTemplate<CBmpSeparator>(builder, u"category_separator");
    m_normalStyle = FindRowStyle(builder, u"");
    m_selectedStyle = FindRowStyle(builder, u"_sel");

    m_cover = AddSkinControl<CBmpColorBlock>(builder, u"category_cb_gray_screen");
    m_progressTitle = AddSkinControl<CBmpLabel>(builder, u"category_text_processing");
    m_percentage = AddSkinControl<CBmpLabel>(builder, u"category_text_percentage");
    return true;
}

// Composes the names of the skin's templates: for row 1 and "_sel" they are category_item_sel and
// category_icon_shopping_sel. The order of kNames is the order of the rows, and must agree with
// the category names in the string table.
CategoryView::RowStyle CategoryView::FindRowStyle(const BmpBuilder& builder, std::u16string_view suffix) {
    constexpr const char* kNames[kCategoryCount] = {"favorite", "shopping", "dining", "leisure", "others"};
    RowStyle style{.text = FindTemplate<CBmpLabel>(builder, Format(u"category_item%s", suffix))};
    for (int row = 0; row < kCategoryCount; ++row)
        style.icons[row] = FindTemplate<CBmpImage>(builder, Format(u"category_icon_%s%s", kNames[row], suffix));
    return style;
}

bool CategoryView::OnPushToViewStack(AcView*) {
    CloseOwnedDialogs(m_main.GetHandle());
    if (m_list) {
        m_list->SetItemCount(kCategoryCount);
        m_list->SetScrollOffset(0);
    }
    return true;
}

// A transfer must not outlive the view's place on the stack, as its timer and progress belong to
// this screen.
void CategoryView::OnPopFromViewStack(AcView*) {
    CancelTransfer();
}

void CategoryView::OnActivate(AcView*) {
    ShowProgress(false);
}

void CategoryView::OnViewShow() {
    ShowMenuBar();
    if (m_list) {
        m_list->SetScrollOffset(0);
        m_list->ShowSelection(true);
    }
}

void CategoryView::OnViewHide() {
    AnimationManager::Instance().RemoveAll();
}

// Depends on m_transfer, so it has to be called again after each change of that field, as
// StartTransfer and FinishTransfer do.
void CategoryView::ShowMenuBar() {
    ShowWindow(IsTransferring() ? m_main.GetMainMenuBar() : GetMenuBar(), SW_SHOW);
}

void CategoryView::Draw(HDC dc, const RECT& paintRect) {
    FillRect(dc, paintRect, GetStockObject(WHITE_BRUSH));
    AcView::Draw(dc, paintRect);
}

// `index` serves as the offset into the icons and the string resources, so the five name strings
// need consecutive ids.
void CategoryView::DrawListItem(HDC dc, int index, const RECT& rowRect, bool selected) {
    const ListRow row{dc, index, rowRect, selected};
    const RowStyle& style = selected ? m_selectedStyle : m_normalStyle;
    row.DrawBackground(*m_list, m_selection, m_separator);
    row.Draw(style.icons[index]);
    row.Draw(style.text, LoadText(IDS_FIRST_CATEGORY_NAME + index));
}

// The row number is also the category number. The current sort order is handed on, so opening a
// list does not change it.
void CategoryView::OnListItemClick(CBmpListView&, int row) {
    if (m_main.PushListView(VG_CATEGORY(row), m_main.GetRecordManager().GetSortOrder()))
        InvalidateAll();
}

bool CategoryView::OnFlick(const FlickInfo& flick) {
    return flick.IsVertical() && InvalidateAll();
}

// The base class gets the first chance at a timer. A transfer tick that arrives after the transfer
// has ended is not claimed here, so it cannot start another step.
bool CategoryView::OnTimer(UINT id) {
    if (AcView::OnTimer(id))
        return true;
    if (!IsTransferring() || (id != TIMERID_IMPORT && id != TIMERID_EXPORT))
        return false;
    ContinueTransfer();
    return true;
}

// Leaving would cancel a running transfer without a question. The menu's cancel command asks
// first.
void CategoryView::OnLeftSoftKey() {
    if (!IsTransferring())
        SendRequest(VIEW_REQUEST_CLOSE, VIEW_CLOSE_BACK);
}

void CategoryView::OnCommand(UINT id) {
    switch (id) {
    case IDM_CATEGORY_BACK:
        return OnLeftSoftKey();
    case IDM_IMPORT:
        return BeginImport();
    case IDM_EXPORT:
        return BeginExport();
    case IDM_CANCEL:
        return AskToCancelTransfer();
    case IDM_DELETE_ALL:
        return DeleteAll();
    case IDM_ABOUT:
        return ShowAboutBox(m_main.GetHandle());
    }
}

// No is the default answer, so a hasty key press deletes nothing. A failure is logged without a
// message to the user.
void CategoryView::DeleteAll() {
    if (!AskYesNo(m_main.GetHandle(), LoadText(IDS_ASK_DELETE_ALL), IDS_TITLE, DefaultAnswer::No))
        return;
    if (const VGRet result = m_main.GetRecordManager().DeleteAllItems())
        LogFailure(result);
}
