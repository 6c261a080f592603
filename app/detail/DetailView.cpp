/*
 * Shows a copy of one record and runs the actions offered for it. Setup takes the copy from the
 * manager's list, the push is refused without one, and activation looks the record up again by its
 * id before filling the labels. Some buttons are enabled by what the labels then say, so the
 * labels have to be filled first. The play and pause buttons take turns, and hiding the page stops
 * the voice.
 */
#include "app/detail/DetailView.h"

#include <utility>

#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/WindowMessages.h"
#include "app/detail/GeoText.h"
#include "ui/util/BufferedFile.h"
#include "ui/util/SystemHelpers.h"

namespace {

// The height comes from measuring the text in the label's present rectangle, and the change is
// announced so that the layout can follow a text that wraps onto more lines.
void FitAndSetText(CBmpLabel& label, std::u16string_view text) {
    label.SetHeight(label.MeasureText(label.GetRect(), text));
    label.NotifySizeChanged();
    label.SetText(text);
}

void PlayHomeScreenAnimation() {
    const HWND homeScreen = FindWindowW(kMosaroWindowClass, nullptr);
    if (!homeScreen)
        return LogFailure();
    DebugLog(u"Back animation to Mosaro.");
    // SendMessageW returns only when the home screen has handled the message, so OnLeftSoftKey
    // goes back after that.
    SendMessageW(homeScreen, WM_MOSARO_BACK_ANIMATION, 0, 0);
}

}  // namespace

bool DetailView::Setup(int index, UINT recordId) {
    DebugLog(u"%s(%u,%u)", "DetailView::Setup", index, recordId);
    if (!EnsureBuilt(&MainWnd::BuildDetailViewControl))
        return false;

    const CVestigaItem* listed = m_main.GetRecordManager().GetItem(index);
    if (!listed) {
        LogFailure(index);
        // Otherwise the record of an earlier visit would still be held, and OnPushToViewStack
        // would let the page open with it.
        m_record.reset();
        return false;
    }
    if (listed->GetUID() != recordId)
        DebugLog(u"%u - %u", listed->GetUID(), recordId);
    m_record = *listed;
    // The id comes from the listed record and not from the argument, because OnActivate searches
    // by m_recordId and must find the same record that was copied here.
    m_recordId = listed->GetUID();
    m_index = index;
    return true;
}

bool DetailView::OnPushToViewStack(AcView*) {
    CloseOwnedDialogs(m_main.GetHandle());
    // Each push clears the mark, which is why MarkStartedByShell has to be called after it.
    m_startedByShell = false;
    return HasRecord();
}

void DetailView::OnActivate(AcView*) {
    ScrollTo(0);
    // The record may have been edited while another page lay on top, so the copy is renewed on
    // each activation.
    FindRecord(m_recordId);
    LoadRecordData();
    UpdateButtons();
    ShowVoiceButton(Voice::Silent);
}

void DetailView::OnViewShow() {
    RecordPage::OnViewShow();
    ShowVoiceButton(Voice::Silent);
}

void DetailView::OnViewHide() {
    RecordPage::OnViewHide();
    StopVoice();
    m_startedByShell = false;
}

/// A record that has gone leaves the page blank.
void DetailView::LoadRecordData() {
    const CVestigaItem record = m_record.value_or(CVestigaItem());
    DebugLog(u"LoadRecordData %08X %08X", m_recordId, m_record ? &*m_record : nullptr);
    FitAndSetText(*m_name, record.GetName());
    FitAndSetText(*m_phone, record.GetPhone());
    FitAndSetText(*m_address, record.GetAddress());
    FitAndSetText(*m_note, record.GetNote());
    FitAndSetText(*m_position, FormatGeoText(record.GetGeoNS(), record.GetGeoEW()));
    // Without a record there is no creation time to format, so the empty record that serves the
    // other labels is not used here.
    m_date->SetText(m_record ? CreateTimeText(record) : u"");
    ShowCategoryIcon(record.GetCategory());
}

std::u16string DetailView::CreateTimeText(const CVestigaItem& record) const {
    // A time that cannot be converted gives an empty date. Otherwise hours and minutes are padded
    // to two digits, so five past nine ends in 09:05.
    const auto time = FileTimeToSystemTime(*record.GetCreateTime());
    if (!time) {
        LogFailure();
        return {};
    }
    return Format(u"%s  %02d:%02d", m_main.FormatDate(*time), time->wHour, time->wMinute);
}

void DetailView::ShowCategoryIcon(VG_CATEGORY category) {
    // Going through the whole array also hides the icon of the record shown before.
    for (CBmpImage* icon : m_categoryIcons)
        icon->Show(icon == m_categoryIcons[ShownCategory(category)]);
}

void DetailView::UpdateButtons() {
    // The text is empty when both coordinates are 0, so such a record offers neither navigation
    // nor the map.
    const bool hasPosition = !m_position->GetText().empty();
    m_callButton->Enable(!m_phone->GetText().empty());
    m_navigateButton->Enable(hasPosition);
    m_mapButton->Enable(hasPosition && m_main.HasMapProgram());
    m_editButton->Enable(m_record.has_value());
    UpdatePlayButton();
}

void DetailView::UpdatePlayButton() {
    // A stored path is not enough: the voice file itself must still be there.
    m_playButton->Enable(m_record && PathExists(m_record->GetVoicePath()));
}

bool DetailView::HasRecord(SourceLine where) const {
    if (!m_record)
        LogFailure(where);
    return m_record.has_value();
}

void DetailView::OnButtonClick(CBmpBase& button) {
    // This test covers the actions below: Call, ShowOnMap and PlayVoice dereference m_record
    // without a test of their own.
    if (!HasRecord())
        return;
    if (&button == m_callButton)
        Call();
    else if (&button == m_navigateButton)
        m_main.GetRudaVE().NavigateTo(m_record->GetGeoNS(), m_record->GetGeoEW());
    else if (&button == m_mapButton)
        ShowOnMap();
    else if (&button == m_playButton)
        PlayVoice();
    else if (&button == m_pauseButton)
        PauseVoice();
    else if (&button == m_editButton)
        Edit();
}

void DetailView::OnCommand(UINT id) {
    switch (id) {
    case IDM_DETAIL_BACK:
        return OnLeftSoftKey();
    case IDM_DETAIL_EDIT:
        // Goes through OnButtonClick, so the menu command passes the same record test as the
        // button.
        return OnButtonClick(*m_editButton);
    case IDM_DETAIL_DELETE:
        return Delete();
    case IDM_DETAIL_SMS:
        return SendSMS();
    case IDM_DETAIL_MMS:
        return SendMMS();
    case IDM_DETAIL_EMAIL:
        return SendEMail();
    }
}

void DetailView::OnLeftSoftKey() {
    // Reads and clears the mark in one step, so one start by the shell plays the animation at most
    // once.
    if (std::exchange(m_startedByShell, false))
        PlayHomeScreenAnimation();
    m_main.GoBack();
}

bool DetailView::OnHelp() {
    ShowHelp(u"use");
    return true;
}

void DetailView::Call() {
    if (const VGRet result = CVestigaUtil::PhoneDial(m_record->GetPhone(), m_record->GetName())) {
        LogFailure(m_record->GetPhone());
        LogFailure(result);
    }
}

void DetailView::ShowOnMap() {
    const std::u16string title = Format(u"%s\n%s", m_record->GetName(), m_position->GetText());
    if (const VGRet result = CVestigaUtil::ShowOnMap(m_record->GetGeoNS(), m_record->GetGeoEW(), title.c_str(), u"",
                                                     m_record->GetPhone()))
        LogFailure(result);
}

void DetailView::Edit() {
    m_main.PushEditView(m_main.GetRecordManager().GetSortOrder(), m_recordId, EditView::Origin::StoredRecord,
                        EditView::GpsSearch::Off);
    InvalidateAll();
}

void DetailView::Delete() {
    if (!HasRecord())
        return;
    // A command line can put another record on the page while the question is open.
    const CVestigaItem record = *m_record;
    if (!AskYesNo(m_main.GetHandle(), LoadText(IDS_ASK_DELETE), IDS_TITLE, DefaultAnswer::No))
        return;

    // By its id: an edit can move a record to another place in the list, or out of it.
    DebugLog(u"Delete %u %08X %s .", m_index, record.GetUID(), record.GetName());
    if (const VGRet result = m_main.GetRecordManager().deletItemByOID(record.GetUID(), /*refresh=*/true))
        return LogFailure(result);
    // When this is the only view there is nothing to go back to, so the window is closed instead.
    SendRequest(VIEW_REQUEST_CLOSE, m_main.GetViewCount() == 1 ? VIEW_CLOSE_WINDOW : VIEW_CLOSE_BACK);
}

void DetailView::SendSMS() {
    if (HasRecord())
        CVestigaMgr::SendSMS(&*m_record);
}

void DetailView::SendMMS() {
    if (HasRecord())
        CVestigaMgr::SendMMS(&*m_record);
}

void DetailView::SendEMail() {
    if (HasRecord())
        CVestigaMgr::SendEMail(&*m_record);
}

void DetailView::PlayVoice() {
    // The button changes only if playback has really begun; after a failure the play button stays.
    if (StartPlayback(m_record->GetVoicePath()))
        ShowVoiceButton(Voice::Playing);
}

void DetailView::PauseVoice() {
    m_main.VoicePlayPause();
    ShowVoiceButton(Voice::Silent);
}

// Used both when the page is hidden and when the voice has ended by itself, so the play button is
// back in either case.
void DetailView::StopVoice() {
    m_main.VoicePlayStop();
    ShowVoiceButton(Voice::Silent);
}

void DetailView::OnViewMessage(int code) {
    DebugLog(u"%s(%d)", "DetailView::OnViewMessage", code);
    if (code == kViewMessageVoiceEnded)
        StopVoice();
}

void DetailView::ShowVoiceButton(Voice voice) {
    // The two conditions exclude each other, so one button is visible at a time.
    m_playButton->Show(voice == Voice::Silent);
    m_pauseButton->Show(voice == Voice::Playing);
    InvalidateAll();
}
