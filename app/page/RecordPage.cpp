#include "app/page/RecordPage.h"

#include "app/MainWnd.h"
#include "app/WindowMessages.h"
#include "ui/util/BufferedFile.h"

bool RecordPage::EnsureBuilt(bool (MainWnd::*readSkin)()) {
    if (m_content || ((m_main.*readSkin)() && BuildControl(m_main.GetSkinBuilder())))
        return true;
    LogFailure();
    return false;
}

bool RecordPage::BuildControl(BmpBuilder& builder) {
    // The page may never be pushed, and must then not leave its soft keys over those of another.
    if (CreateMenuBar(m_main.GetInstance(), m_main.GetHandle(), m_menu, m_sipButton))
        ShowWindow(GetMenuBar(), SW_HIDE);

    PageBuilder page(builder, m_main.GetHandle(), GetControls(), m_layout);
    m_content = &BuildContent(page);
    m_content->SetX(0);
    m_content->SetY(0);
    return true;
}

bool RecordPage::FindRecord(UINT recordId) {
    CVestigaMgr& records = m_main.GetRecordManager();
    if (const CVestigaItem* listed = records.GetItemByUID(recordId)) {
        m_record = *listed;
    } else if (const VGRet result = records.GetItemByUIDInDatabase(recordId, &m_record.emplace())) {
        LogFailure(result);
        m_record.reset();
    } else {
        DebugLog(u"m_pTemporaryVestigaItem");
    }
    return m_record.has_value();
}

bool RecordPage::StartPlayback(std::u16string_view path) {
    if (!PathExists(path)) {
        LogFailure(path);
        return false;
    }
    DebugLog(u"%s", path);
    if (m_main.VoicePlay(path, *this, kViewMessageVoiceEnded))
        return true;
    LogFailure();
    return false;
}

void RecordPage::OnViewShow() {
    ShowWindow(GetMenuBar(), SW_SHOW);
    // Hiding the page may have ended a flight beyond either end.
    KeepScrollInRange();
}

void RecordPage::OnViewHide() {
    AnimationManager::Instance().RemoveAll();
}

void RecordPage::ScrollTo(int position) {
    SetScrollPosition(position);
    m_content->SetY(position);
    InvalidateAll();
}

void RecordPage::KeepScrollInRange() {
    SetScrollRange(m_content->GetHeight());
    ClampScroll();
    ScrollTo(GetScrollPosition());
}

void RecordPage::Draw(HDC dc, const RECT& paintRect) {
    // Rows grow and shrink with their texts.
    SetScrollRange(m_content->GetHeight());
    m_content->SetY(GetScrollPosition());
    DrawScrolled(dc, paintRect, [&](const RECT& area) {
        DrawBackground(dc, area);
        AcScrollView::Draw(dc, area);
    });
}

bool RecordPage::OnKeyDown(UINT key, LPARAM keyData) {
    return key == VK_RETURN || AcScrollView::OnKeyDown(key, keyData);
}

bool RecordPage::OnKeyUp(UINT key, LPARAM keyData) {
    return key == VK_RETURN || AcScrollView::OnKeyUp(key, keyData);
}
