// The form's life: binding it to a record, its commands, and saving.

#include "app/editor/EditView.h"

#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "ui/util/SystemHelpers.h"

bool EditView::SetupRecord(int sortOrder, UINT recordId, Origin origin, GpsSearch gpsSearch) {
    DebugLog(u"EditView setup %u %08X %u .", sortOrder, recordId, gpsSearch == GpsSearch::Continue);
    // FindRecord must succeed before the lines below may dereference m_record.
    if (!EnsureBuilt(&MainWnd::BuildEditViewControl) || !FindRecord(recordId))
        return false;
    m_origin = origin;
    m_gpsSearch = gpsSearch;
    // The form works on its own copies of the two paths; changes to them reach the record only
    // through UpdateRecord.
    m_photoPath = m_record->GetThumbnailPath();
    m_voicePath = m_record->GetVoicePath();
    return true;
}

bool EditView::OnPushToViewStack(AcView*) {
    // Without a record the push is refused, as LoadRecordData dereferences it.
    if (!m_record)
        return false;
    LoadRecordData();
    if (!LoadThumbnail(m_photoPath))
        LogFailure();
    ScrollTo(0);
    // Has to come before StartGpsSearch, or it would undo the searching state of a search that is
    // to continue.
    SetSearching(false);
    if (m_gpsSearch == GpsSearch::Continue)
        StartGpsSearch();
    for (const auto& [normal, selected] : m_categoryButtons) {
        normal->LoadImages();
        selected->LoadImages();
    }
    return true;
}

// Runs whether the form was saved or cancelled, so the GPS and the map notification do not outlive
// it.
void EditView::OnPopFromViewStack(AcView*) {
    m_main.StopGPS();
    m_main.CloseGMapNotification();
    m_gpsSearch = GpsSearch::Off;
    m_recording.Forget();
    DestroyThumbnail();
}

void EditView::OnActivate(AcView*) {
    SetVoiceState(Voice::Idle);
    ClearProgress();
    // LoadRecordData only stores the category; the buttons and the caption are brought in line
    // with it here.
    SelectCategory(m_category);
    m_recordIdLabel->Show(false);
    m_inputPanelShown = false;
    m_shown = true;
}

void EditView::OnViewHide() {
    RecordPage::OnViewHide();
    m_inputPanelShown = false;
    CBmpEditBox::Activate(nullptr);
    StopRecording();
    StopVoice();
}

void EditView::LoadRecordData() {
    m_recordIdLabel->SetText(Format(u"%08X", m_record->GetUID()));
    m_nameBox->SetText(m_record->GetName());
    m_phoneBox->SetText(m_record->GetPhone());
    m_addressBox->SetText(m_record->GetAddress());
    m_noteBox->SetText(m_record->GetNote());
    ShowPosition({m_record->GetGeoNS(), m_record->GetGeoEW()});
    m_category = m_record->GetCategory();
}

void EditView::SelectCategory(VG_CATEGORY category) {
    // The given value is kept for saving, while ShownCategory decides which button and name stand
    // for it. Where the two differ, opening and saving the form does not alter the record's
    // category.
    m_category = category;
    const VG_CATEGORY shown = ShownCategory(category);
    for (const CategoryButtons& buttons : m_categoryButtons) {
        const bool chosen = &buttons == &m_categoryButtons[shown];
        buttons.normal->Show(!chosen);
        buttons.selected->Show(chosen);
    }
    // The names of the categories are consecutive string resources in the order of the category
    // values, so the value serves as the offset.
    m_categoryLabel->SetText(LoadText(IDS_CATEGORY) + u' ' + LoadText(IDS_FIRST_CATEGORY_NAME + UINT(shown)));
    InvalidateAll();
}

void EditView::OnButtonClick(CBmpBase& button) {
    // Only the normal buttons are searched, since a click on the selected one would change
    // nothing. The place in the array is the category: the button at index 2 selects
    // VG_CATEGORY(2).
    const auto category = std::ranges::find(m_categoryButtons, &button, &CategoryButtons::normal);
    if (category != m_categoryButtons.end())
        SelectCategory(VG_CATEGORY(category - m_categoryButtons.begin()));
    else if (&button == m_photoButton)
        PickPhoto();
    else if (&button == m_recordButton)
        RecordVoice();
    else if (&button == m_stopButton)
        StopRecording();
    else if (&button == m_playButton)
        PlayVoice();
    else if (&button == m_pauseButton)
        PauseVoice();
    else if (&button == m_deleteButton)
        DeleteVoice();
    else if (&button == m_gpsButton)
        StartGpsSearch();
    else if (&button == m_mapButton)
        PickOnMap();
    else if (m_latitude.HasButton(&button))
        m_latitude.ToggleHemisphere();
    else if (m_longitude.HasButton(&button))
        m_longitude.ToggleHemisphere();
}

// One command serves for both play and pause, depending on m_voice. It does not come from the play
// button, so that button's enabled state has to be asked for explicitly.
void EditView::OnCommand(UINT id) {
    if (id == IDM_EDIT_DONE)
        Finish();
    else if (id == IDM_EDIT_PLAY_PAUSE && m_voice == Voice::Playing)
        PauseVoice();
    else if (id == IDM_EDIT_PLAY_PAUSE && m_playButton->IsEnabled())
        PlayVoice();
}

void EditView::OnCancel(HWND mainWindow) {
    m_shown = false;
    RecordPage::OnCancel(mainWindow);
}

bool EditView::OnHelp() {
    ShowHelp(u"edit");
    return true;
}

void EditView::Finish() {
    // What is being typed may be the position.
    CBmpEditBox::Activate(nullptr);
    StopRecording();
    // Only a new record prompts the question; a stored one is saved without a position unasked.
    const bool lacksPosition = m_origin == Origin::NewRecord && !GetEnteredPosition().IsKnown();
    if (lacksPosition && !AskYesNo(m_main.GetHandle(), LoadText(IDS_ASK_SAVE_WITHOUT_POSITION)))
        return;
    // A second press of the key may have been served under the question, and have closed the form already.
    if (IsOnStack())
        Save();
}

void EditView::Save() {
    // Finish has done this already, but messages are served while its question is open, so a box
    // or a recording may be active again.
    CBmpEditBox::Activate(nullptr);
    StopRecording();

    const UINT recordId = m_record->GetUID();
    // Dropped before the update, and therefore also when the update fails.
    m_main.GetListView().InvalidateThumbnail(recordId);
    if (!UpdateRecord()) {
        LogFailure();
        // No close request is sent on this path, so the form stays open with what was entered.
        return ShowWarning(m_main.GetHandle(), LoadText(IDS_SAVE_FAILED));
    }
    // Only a new record has to be brought to the user's attention, in the list and on the home
    // screen; an edited one leaves both selections alone.
    if (m_origin == Origin::NewRecord) {
        m_main.GetListView().SelectNewRecord(recordId);
        m_main.ChangeMosaroCategoryToShowNewItem(m_category, recordId);
    }
    SendRequest(VIEW_REQUEST_CLOSE, VIEW_CLOSE_BACK);
}

bool EditView::UpdateRecord() {
    const Position position = GetEnteredPosition();
    // Starts from the stored fields, so whatever the form does not overwrite below is carried over
    // unchanged.
    VestigaItemStruct fields = m_record->GetFields();
    fields.category = m_category;
    CVestigaMgr::curTimeToFiletime(fields.modifyTime);
    fields.latitude = position.latitude;
    fields.longitude = position.longitude;
    fields.name = m_nameBox->GetText().c_str();
    fields.phone = m_phoneBox->GetText().c_str();
    fields.address = m_addressBox->GetText().c_str();
    fields.note = m_noteBox->GetText().c_str();
    fields.thumbnailPath = m_photoPath.c_str();
    // An empty path means that the record has no recording now, which is passed on as the explicit
    // kRemoveFile and not as an empty text.
    fields.voicePath = m_voicePath.empty() ? CVestigaMgr::kRemoveFile : m_voicePath.c_str();

    CVestigaItem changed(m_record->GetUID(), fields);
    // Any result other than VG_OK counts as a failure and leads to the warning in Save.
    return m_main.GetRecordManager().UpdateItem(&changed) == VG_OK;
}
