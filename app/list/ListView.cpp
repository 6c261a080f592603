#include "app/list/ListView.h"

#include <algorithm>
#include <utility>

#include "app/Controls.h"
#include "app/ListRow.h"
#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/WindowMessages.h"
#include "ui/drawing/ScreenGeometry.h"
#include "ui/util/SystemHelpers.h"

namespace {

constexpr int kThumbnailSlots = 100;
constexpr SIZE kDefaultThumbnailSize{44, 44};
constexpr DWORD kThumbnailInterval = 15;
constexpr UINT kSortMenuPosition = 2;

/// 0 for a row that does not exist.
UINT RecordIdAt(CVestigaMgr& records, int row) {
    const CVestigaItem* record = records.GetItem(row);
    return record ? record->GetUID() : 0;
}

}  // namespace

CVestigaMgr& ListView::Records() const {
    return m_main.GetRecordManager();
}

bool ListView::Setup(VG_CATEGORY category, int sortOrder) {
    DebugLog(u"%s(%d,%d)", "ListView::Setup", category, sortOrder);
    if (!m_list && !(m_main.BuildListViewControl() && BuildControl(m_main.GetSkinBuilder()))) {
        LogFailure();
        return false;
    }
    if (const VGRet result = Records().SetCategoryAndSortOrder(category, sortOrder)) {
        LogFailure(result);
        return false;
    }
    ScrollToTop();
    return true;
}

bool ListView::BuildControl(BmpBuilder& builder) {
    m_list = AddSkinControl<CBmpListView>(builder, u"listview");
    if (!m_list)
        return false;
    m_list->SetHost(this);
    CreateMenuBar(m_main.GetInstance(), m_main.GetHandle(), IDR_LIST_MENU);

    m_selection = FindTemplate<CBmpImage>(builder, u"list_selitem_bk");
    m_separator = FindTemplate<CBmpSeparator>(builder, u"list_separator");
    m_thumbnailBorder = FindTemplate<CBmpImage>(builder, u"list_icon_thumb_border");
    m_thumbnail = FindTemplate<CBmpImage>(builder, u"list_icon_default_thumb");
    m_normalStyles = FindTextStyles(builder, u"");
    m_selectedStyles = FindTextStyles(builder, u"_sel");
    BuildEmptyLabel(builder);

    const SIZE size = m_thumbnail ? SIZE{m_thumbnail->GetWidth(), m_thumbnail->GetHeight()} : kDefaultThumbnailSize;
    // The skin may ask for any size, and every slot holds a bitmap of it.
    const SIZE screen = GetScreenSize();
    if (!m_thumbnails.Init(Records(), kThumbnailSlots, {std::min(size.cx, screen.cx), std::min(size.cy, screen.cy)}))
        LogFailure();
    return true;
}

ListView::TextStyles ListView::FindTextStyles(const BmpBuilder& builder, std::u16string_view suffix) {
    const auto find = [&](const char* field) {
        return FindTemplate<CBmpLabel>(builder, Format(u"list_text_%s%s", field, suffix));
    };
    return {find("name"), find("address"), find("date")};
}

void ListView::BuildEmptyLabel(const BmpBuilder& builder) {
    m_emptyLabel = AddSkinControl<CBmpLabel>(builder, u"list_emptylist");
    if (!m_emptyLabel)
        return;
    m_emptyLabel->SetTextFromResource(IDS_EMPTY_LIST);
    m_emptyLabel->SetWordWrap(true);
    const int height = m_emptyLabel->MeasureText(m_emptyLabel->GetRect(), m_emptyLabel->GetText());
    m_emptyLabel->SetY((m_emptyLabel->GetHeight() - height) / 2);
    m_emptyLabel->SetHeight(height);
}

bool ListView::SelectNewRecord(UINT recordId) {
    if (IsOnStack())
        m_pendingSelection = recordId;
    return IsOnStack();
}

void ListView::OnActivate(AcView*) {
    ShowRecords();
    if (m_pendingSelection)
        SelectRecord(std::exchange(m_pendingSelection, 0));
    LoadVisibleThumbnails();
}

void ListView::OnViewShow() {
    ShowWindow(GetMenuBar(), SW_SHOW);
    m_list->ClampScroll();
    m_list->ShowSelection(true);
    UpdateMenu();
    ScheduleThumbnail();
}

void ListView::OnViewHide() {
    AnimationManager::Instance().RemoveAll();
    KillTimer(m_main.GetHandle(), TIMERID_LOAD_THUMBNAIL);
}

/// After each reload of the record list.
void ListView::ShowRecords() {
    const int count = Records().GetCount();
    m_list->SetItemCount(count);
    m_list->ClampScroll();
    if (m_list->GetSelectedRow() >= count)
        m_list->SetSelectedRow(std::max(count - 1, 0));
    ShowControls({m_emptyLabel}, count == 0);
    CheckMenuRadioItem(GetSoftKeyMenu(SoftKey::Right), IDM_SORT_BY_NAME, IDM_SORT_NEWEST_FIRST,
                       Records().GetSortOrder() == VG_SORT_BY_NAME ? IDM_SORT_BY_NAME : IDM_SORT_NEWEST_FIRST);
}

void ListView::ScrollToTop() {
    m_list->SetSelectedRow(0);
    m_list->SetScrollOffset(0);
}

void ListView::SelectRecord(UINT recordId) {
    for (int row = 0; row < Records().GetCount(); ++row) {
        if (RecordIdAt(Records(), row) == recordId) {
            m_list->SetSelectedRow(row);
            m_list->EnsureVisible();
            return;
        }
    }
}

bool ListView::IsRowVisible(int row) const {
    return row >= m_list->GetFirstVisible() && row <= m_list->GetLastVisible();
}

void ListView::UpdateMenu() {
    const HMENU menu = GetSoftKeyMenu(SoftKey::Right);
    const int count = Records().GetCount();
    EnableMenuItem(menu, IDM_LIST_DELETE, MF_BYCOMMAND,
                   count > 0 && m_list->IsSelectionShown() && IsRowVisible(m_list->GetSelectedRow()));
    EnableMenuItem(menu, kSortMenuPosition, MF_BYPOSITION, count > 1);
}

// Rows

void ListView::DrawListItem(HDC dc, int index, const RECT& rowRect, bool selected) {
    const CVestigaItem* record = Records().GetItem(index);
    if (!record) {
        LogFailure(index);
        return;
    }
    const ListRow row{dc, index, rowRect, selected};
    row.DrawBackground(*m_list, m_selection, m_separator);
    row.Draw(m_thumbnailBorder);
    if (m_thumbnail) {
        m_thumbnail->SetSubstitute(m_thumbnails.GetThumbnail(index));
        row.Draw(m_thumbnail);
        m_thumbnail->SetSubstitute(nullptr);
    }
    const TextStyles& styles = selected ? m_selectedStyles : m_normalStyles;
    row.Draw(styles.name, record->GetName());
    row.Draw(styles.address, record->GetAddress());
    row.Draw(styles.date, DateText(*record));
}

std::u16string ListView::DateText(const CVestigaItem& record) const {
    const auto time = FileTimeToSystemTime(*record.GetCreateTime());
    return time ? Format(u"%s %02u:%02u", m_main.FormatDate(*time), time->wHour, time->wMinute) : u"";
}

void ListView::OnListItemClick(CBmpListView&, int row) {
    const CVestigaItem* record = Records().GetItem(row);
    if (record && m_main.PushDetailView(row, record->GetUID()))
        InvalidateAll();
    else
        LogFailure(row);
}

// Thumbnails

void ListView::LoadVisibleThumbnails() {
    CenterThumbnails();
    m_thumbnails.LoadRange(m_list->GetFirstVisible(), m_list->GetLastVisible());
}

void ListView::CenterThumbnails() {
    m_thumbnails.SetCenter(m_list->GetFirstVisible());
    // A flight is not held up by decoding; its end comes back here.
    if (m_list->IsScrolling())
        KillTimer(m_main.GetHandle(), TIMERID_LOAD_THUMBNAIL);
    else
        ScheduleThumbnail();
}

void ListView::ScheduleThumbnail() {
    SetTimer(m_main.GetHandle(), TIMERID_LOAD_THUMBNAIL, kThumbnailInterval);
}

void ListView::LoadNextThumbnail() {
    if (const auto row = m_thumbnails.LoadNext(); row && IsRowVisible(*row))
        InvalidateAll();
    if (m_thumbnails.GetRemaining() > 0)
        ScheduleThumbnail();
}

bool ListView::OnTimer(UINT id) {
    if (AcView::OnTimer(id))
        return true;
    if (id != TIMERID_LOAD_THUMBNAIL)
        return false;
    LoadNextThumbnail();
    return true;
}

void ListView::OnAnimationEnd(IAnimation&) {
    CenterThumbnails();
    UpdateMenu();
}

void ListView::OnTransitionEnd(Transition) {
    CenterThumbnails();
}

// Input

bool ListView::OnKeyDown(UINT key, LPARAM keyData) {
    const bool handled = AcView::OnKeyDown(key, keyData);
    if (key == VK_UP || key == VK_DOWN)
        CenterThumbnails();
    return handled;
}

bool ListView::OnKeyUp(UINT key, LPARAM keyData) {
    const bool handled = AcView::OnKeyUp(key, keyData);
    UpdateMenu();
    return handled;
}

bool ListView::OnLButtonUp(POINT pen) {
    const bool handled = AcView::OnLButtonUp(pen);
    CenterThumbnails();
    UpdateMenu();
    return handled;
}

void ListView::OnLeftSoftKey() {
    SendRequest(VIEW_REQUEST_CLOSE, VIEW_CLOSE_BACK);
}

void ListView::OnCommand(UINT id) {
    switch (id) {
    case IDM_LIST_BACK:
        return OnLeftSoftKey();
    case IDM_LIST_NEW:
        return CreateRecord();
    case IDM_LIST_DELETE:
        return DeleteSelectedRecord();
    case IDM_SORT_BY_NAME:
        return Sort(VG_SORT_BY_NAME);
    case IDM_SORT_NEWEST_FIRST:
        return Sort(VG_SORT_NEWEST_FIRST);
    }
}

void ListView::CreateRecord() {
    if (!m_main.PushPostcardView(Records().GetCategory(), Records().GetSortOrder()))
        LogFailure();
    InvalidateAll();
}

void ListView::DeleteSelectedRecord() {
    const int row = m_list->GetSelectedRow();
    const UINT recordId = RecordIdAt(Records(), row);
    if (!recordId || !AskYesNo(m_main.GetHandle(), LoadText(IDS_ASK_DELETE), IDS_TITLE, DefaultAnswer::No))
        return;
    // A command line can load another list while the question is open.
    if (RecordIdAt(Records(), row) != recordId)
        return LogFailure(row);
    DebugLog(u"Delete %u/%u .", row, Records().GetCount());
    if (const VGRet result = Records().DeletItem(row))
        return LogFailure(result);
    ShowRecords();
    UpdateMenu();
    LoadVisibleThumbnails();
    InvalidateAll();
}

void ListView::Sort(int sortOrder) {
    if (const VGRet result = Records().SetSortOrder(sortOrder))
        LogFailure(result);
    AnimationManager::Instance().RemoveAll();
    ShowRecords();
    ScrollToTop();
    UpdateMenu();
    LoadVisibleThumbnails();
    InvalidateAll();
}
