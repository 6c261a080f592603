/*
 * Runs the screen on which a fresh photo becomes a record. Setup builds the controls once and
 * clears what the last record left; the push then makes the temporary photo and starts the search
 * for a place name and a position. Timers, GPS messages and buttons fill m_name, m_address,
 * m_position and the note while the screen is up, and Save gathers them into one item. The camera
 * has to answer before Setup, and Setup has to come before the push, because the push uses the
 * captured file and counts on an empty name.
 */
#include "app/postcard/PostcardView.h"

#include "app/Controls.h"
#include "app/MainWnd.h"
#include "app/Prompts.h"
#include "app/TempFiles.h"
#include "app/WindowMessages.h"
#include "app/page/RecordPage.h"
#include "ui/util/BufferedFile.h"
#include "ui/util/SystemHelpers.h"

namespace {

// GetPhotoThumbnail takes its width and height from the control made with this rectangle, so
// another size here also changes the thumbnail that is rendered.
constexpr RECT kPreviewRect = RECT::At(51, 16, 139, 139);
constexpr ProgressBarSkin kProgressSkin{
    .rect = RECT::At(39, 209, 159, 3), .barColor = RGB(0, 212, 248), .trackColor = RGB(80, 76, 80)};

constexpr UINT kDefaultRating = 5;
constexpr int kControlAsksForEditor = 1;

// Returns the path unchanged, so that the logging can stand inside the initializer of the record
// in Save.
LPCWSTR Attach(LPCWSTR path) {
    DebugLog(u"Attach %s .", path);
    return path;
}

}  // namespace

bool PostcardView::Setup(VG_CATEGORY category, int sortOrder) {
    DebugLog(u"%s(%u,%u)", "PostcardView::Setup", category, sortOrder);
    // Built on the first visit and kept. A failed build leaves m_built false, so the next Setup
    // tries again.
    m_built = m_built || (m_main.BuildPostcardViewControl() && BuildControl(m_main.GetSkinBuilder()));
    if (!m_built) {
        LogFailure();
        return false;
    }
    // The list of all records has no category to pass on, and a record without one would be in none of the five lists.
    m_category = ShownCategory(category);
    m_sortOrder = sortOrder;
    SetLabelText(m_dateLabel, m_main.FormatDate(GetLocalTime()));
    // A name left from the last record would be kept, since SetupDefaultNameAndAddress returns at
    // once when there is one.
    SetName({});
    m_address.clear();

    // A fix that is already known has to be fetched here: RefreshGPS starts no new search for it
    // on the push, so OnGPSFix need not come. Without a fix the position of the last record is
    // dropped.
    const auto gps = m_main.GetGPSPosition();
    m_position = gps.state == MainWnd::GpsState::Known ? gps.position : Position{};
    return true;
}

// The controls are drawn in the order in which they are added.
bool PostcardView::BuildControl(BmpBuilder& builder) {
    CreateMenuBar(m_main.GetInstance(), m_main.GetHandle(), IDR_POSTCARD_MENU);
    AddSkinControl(builder, u"postcard_background");
    AddSkinControl(builder, u"postcard_photo_frame");
    m_nameLabel = AddSkinControl<CBmpLabel>(builder, u"postcard_cell_name");
    m_dateLabel = AddSkinControl<CBmpLabel>(builder, u"postcard_cell_date");
    BuildButtons(builder);
    BuildGpsIcon(builder);

    m_preview.Create(m_main.GetHandle(), u"postcard_photo", {.rect = kPreviewRect});
    m_preview.SetFill(true);
    GetControls().Add(&m_preview);

    BuildRecordingPanel(builder);
    // The map program is checked twice for the sake of the drawing order: this background lies
    // under the recording label, the box itself above it. Without the program m_question stays
    // null, and AskForPosition then does nothing.
    if (m_main.HasMapProgram())
        m_questionBackground = AddSkinControl(builder, u"postcard_msgbox_bk");
    m_recordingLabel = AddSkinControl<CBmpLabel>(builder, u"postcard_recording");
    SetLabelText(m_recordingLabel, LoadText(IDS_RECORDING));
    if (m_main.HasMapProgram())
        m_question = AddSkinControl<CBmpMsgBox>(builder, u"msgbox");
    return true;
}

void PostcardView::BuildButtons(const BmpBuilder& builder) {
    const auto add = [&](std::u16string_view name) { return AddSkinControl<CBmpButton>(builder, name); };
    m_pauseButton = add(u"postcard_pause");
    m_playButton = add(u"postcard_play");
    m_captureButton = add(u"postcard_capture");
    m_gpsButton = add(u"postcard_gps");
    // Without a map program the pointer is null and matches no control in OnButtonClick.
    m_mapButton = m_main.HasMapProgram() ? add(u"postcard_map") : nullptr;
    m_stopButton = add(u"postcard_stop");
    m_recordButton = add(u"postcard_record");
    m_editButton = add(u"postcard_edit");
}

// Only one icon is added to the screen. The four searching frames, named with 0 to 3, and the two
// results are looked up as templates, whose bitmap and mask ShowGpsIcon puts into that icon.
void PostcardView::BuildGpsIcon(const BmpBuilder& builder) {
    m_gpsIcon = AddSkinControl<CBmpImage>(builder, u"postcard_icon_gps");
    for (std::size_t frame = 0; frame < m_searchingIcons.size(); ++frame)
        m_searchingIcons[frame] = FindTemplate<CBmpImage>(builder, Format(u"postcard_icon_gps_%u", frame));
    m_fixIcon = FindTemplate<CBmpImage>(builder, u"postcard_icon_gps_fix");
    m_noFixIcon = FindTemplate<CBmpImage>(builder, u"postcard_icon_gps_unfix");
}

void PostcardView::BuildRecordingPanel(const BmpBuilder& builder) {
    m_progressBackground = AddSkinControl(builder, u"postcard_progress_bk");
    m_progress.Create(m_main.GetHandle(), u"postcard_progress", kProgressSkin);
    // The range is in milliseconds, so ShowRecordingTime can pass the elapsed time as it is.
    m_progress.SetRange(kMaxVoiceLength);
    GetControls().Add(&m_progress);
    m_elapsedLabel = AddSkinControl<CBmpLabel>(builder, u"postcard_progress_current");
    m_remainingLabel = AddSkinControl<CBmpLabel>(builder, u"postcard_progress_rest");
    m_recordingBackground = AddSkinControl(builder, u"postcard_recording_bk");
}

bool PostcardView::OnPushToViewStack(AcView*) {
    m_recording.Forget();
    m_noteRecorded = false;
    m_keepGps = false;
    // Save attaches whatever lies at this path, so the last record's photo has to go before the
    // new one is made.
    DeleteTempFile(kTempPhotoPath);
    // The result also decides whether the push succeeds: without a usable photo there is no record
    // to create.
    m_creatingRecord = UseCapturedPhoto();
    if (!m_creatingRecord) {
        // Building the screen has shown its bar.
        ShowWindow(GetMenuBar(), SW_HIDE);
        return false;
    }
    // A note can be left over from a save that failed and was then given up.
    DeleteTempFile(kTempVoicePath);
    StartLookingForPlace();
    return true;
}

void PostcardView::OnPopFromViewStack(AcView*) {
    SetPreview(nullptr);
    StopRecord();
    StopVoice();
    m_main.CloseGMapNotification();
    m_main.StopMobileCountryCode();
    // The worker first, for it may be about to start GPS.
    m_main.StopCLL();
    // SaveAndEdit sets m_keepGps before it pops this screen, so that the editor can take over a
    // running search.
    if (!m_keepGps)
        m_main.StopGPS();
    m_creatingRecord = false;
    m_userActed = false;
}

// SetVoiceState decides which of the record, stop, play and pause controls are visible, so the
// screen starts from a defined set.
void PostcardView::OnActivate(AcView*) {
    ShowControls({m_questionBackground}, false);
    SetVoiceState(Voice::Idle);
}

// While the question is up a blank bar stands in for this one, and CloseQuestion brings it back.
void PostcardView::OnViewShow() {
    if (!IsAskingForPosition())
        ShowWindow(GetMenuBar(), SW_SHOW);
}

// A running recording is ended but not thrown away: StopRecord keeps the note if it holds sound.
void PostcardView::OnViewHide() {
    StopRecord();
    StopVoice();
}

void PostcardView::Draw(HDC dc, const RECT& paintRect) {
    FillRect(dc, paintRect, GetStockObject(WHITE_BRUSH));
    AcView::Draw(dc, paintRect);
}

// Enter is swallowed here and in OnKeyUp as long as no question is up. With the question shown it
// goes on to the base class.
bool PostcardView::OnKeyDown(UINT key, LPARAM keyData) {
    return (key == VK_RETURN && !IsAskingForPosition()) || AcView::OnKeyDown(key, keyData);
}

bool PostcardView::OnKeyUp(UINT key, LPARAM keyData) {
    if (!IsAskingForPosition())
        return key == VK_RETURN || AcView::OnKeyUp(key, keyData);
    AcView::OnKeyUp(key, keyData);
    // The back key hides the box without an answer, and would leave the screen without its soft keys.
    if (key == VK_ESCAPE)
        CloseQuestion();
    return true;
}

bool PostcardView::OnFlick(const FlickInfo& flick) {
    return flick.IsVertical() && InvalidateAll();
}

// Each handler sets its own timer again while it needs another tick; the GPS animation runs until
// EndSearch kills its timer.
bool PostcardView::OnTimer(UINT id) {
    switch (id) {
    case TIMERID_WAIT_CLL_GEO_CODE:
        WaitForPlaceName();
        return true;
    case TIMERID_RECORDING:
        ContinueRecording();
        return true;
    case TIMERID_GPS_SEARCHING:
        AnimateGPSIcon();
        return true;
    default:
        return AcView::OnTimer(id);
    }
}

void PostcardView::OnButtonClick(CBmpBase& button) {
    // Set before the dispatch, because Recapture serves window messages while the camera is open.
    // A place name that arrives in that time would otherwise bring up the question.
    m_userActed = true;
    if (&button == m_recordButton)
        StartRecord();
    else if (&button == m_stopButton)
        StopRecord();
    else if (&button == m_playButton)
        PlayVoice();
    else if (&button == m_pauseButton)
        PauseVoice();
    else if (&button == m_captureButton)
        Recapture();
    else if (&button == m_gpsButton)
        RefreshGPS(GpsStart::Afresh);
    else if (&button == m_mapButton)
        m_main.PickOnGoogleMaps(m_position);
    else if (&button == m_editButton)
        SaveAndEdit();
}

void PostcardView::OnControlNotify(CBmpBase&, int code) {
    if (code == kControlAsksForEditor)
        SendRequest(VIEW_REQUEST_EDIT);
}

void PostcardView::OnCommand(UINT id) {
    if (id == IDM_POSTCARD_DONE) {
        // Ends the recording even if the key then does nothing for want of a name, and before the
        // question about the position can wait for an answer.
        StopRecord();
        OnLeftSoftKey();
    } else if (id == IDM_POSTCARD_BACK) {
        StopRecord();
        OnRightSoftKey();
    }
}

void PostcardView::OnLeftSoftKey() {
    // Until WaitForPlaceName has supplied a name, the key has no effect.
    if (!HasName())
        return;
    const bool hasPosition = HasFix() || m_position.IsKnown();
    if (!hasPosition && !AskYesNo(m_main.GetHandle(), LoadText(IDS_ASK_SAVE_WITHOUT_POSITION)))
        return;
    // A second press of the key may have been served under the question, and have stored the record already.
    if (!IsOnStack())
        return;
    if (Save())
        m_main.GoBack();
    else
        LogFailure();
}

void PostcardView::OnRightSoftKey() {
    m_main.GoBack();
}

bool PostcardView::OnHelp() {
    ShowHelp(u"create");
    return true;
}

UINT PostcardView::Save() {
    DebugLog(u"PostcardView::Save");
    StopRecord();
    StopVoice();
    // The flag alone is not enough, since the file may have gone since the recording; the file
    // alone is not enough either, since it may be a recording without sound.
    const bool hasNote = m_noteRecorded && PathExists(kTempVoicePath);

    // The cell's position is stored beside the record's own, which may be unknown.
    const Position cell = m_main.GetCityNamePosition();
    CVestigaItem record(0, {
                               .category = m_category,
                               .rating = kDefaultRating,
                               .latitude = m_position.latitude,
                               .longitude = m_position.longitude,
                               .cellLatitude = cell.latitude,
                               .cellLongitude = cell.longitude,
                               .name = m_name.c_str(),
                               .address = m_address.c_str(),
                               .thumbnailPath = PathExists(kTempPhotoPath) ? Attach(kTempPhotoPath) : nullptr,
                               .voicePath = hasNote ? Attach(kTempVoicePath) : nullptr,
                           });
    const VGRet result = m_main.GetRecordManager().InsertItem(&record);

    // After a failure the note stays, for the next try.
    if (result == VG_OK)
        DeleteTempFile(kTempVoicePath);
    else
        LogFailure(result);
    if (result == VG_LIMIT_REACHED)
        ShowRecordLimitWarning(m_main.GetHandle());
    else if (result != VG_OK)
        ShowWarning(m_main.GetHandle(), LoadText(IDS_SAVE_FAILED));

    // The item is created with id 0 and has its real one only after a successful insert. The list
    // and Mosaro are told in both cases, with 0 after a failure.
    const UINT recordId = result == VG_OK ? record.GetUID() : 0;
    m_main.GetListView().SelectNewRecord(recordId);
    m_main.ChangeMosaroCategoryToShowNewItem(m_category, recordId);
    return recordId;
}

void PostcardView::SaveAndEdit() {
    const UINT recordId = HasName() ? Save() : 0;
    if (!recordId)
        return LogFailure();

    // Has to be read before PopView, because OnPopFromViewStack stops GPS unless the flag is set.
    // Only a search still running is handed on; a known fix needs none.
    m_keepGps = m_main.GetGPSPosition().state == MainWnd::GpsState::Searching;
    m_main.PopView();
    if (!m_main.PushEditView(m_sortOrder, recordId, EditView::Origin::NewRecord,
                             m_keepGps ? EditView::GpsSearch::Continue : EditView::GpsSearch::Off))
        LogFailure();
    InvalidateAll();
}
