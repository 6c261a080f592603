// Where the user is: the name that is proposed, the GPS search, and the question when it has found nothing.

#include "app/Controls.h"
#include "app/CountryTable.h"
#include "app/MainWnd.h"
#include "app/ResourceIds.h"
#include "app/WindowMessages.h"
#include "app/postcard/PostcardView.h"

namespace {

constexpr DWORD kPlaceNameInterval = 200;
constexpr DWORD kGpsIconInterval = 800;

/// What a record is named after when not even the country is known.
constexpr WCHAR kLastResortName[] = u"Vestiga";

}  // namespace

// Starts two independent searches: the name is polled by timer, while the position comes through
// the GPS messages.
void PostcardView::StartLookingForPlace() {
    DebugLog(u"TickCount: %d - GetCLLGeoCode - RequestMobileCountryCode", GetTickCount());
    m_main.RequestMobileCountryCode();
    // The wait is measured by unsigned subtraction, which survives the wrap of the tick count:
    // from 0xFFFFFF38 to 0x64 is still 300 ms.
    m_cityWaitStart = GetTickCount();
    SetTimer(m_main.GetHandle(), TIMERID_WAIT_CLL_GEO_CODE, kPlaceNameInterval);
    RefreshGPS(GpsStart::UnlessKnown);
}

// The name

void PostcardView::WaitForPlaceName() {
    DebugLog(u"TIMERID_WAIT_CLL_GEO_CODE");
    // With no cell lookup at work there is nothing to wait for, so the name is made at once, from
    // the country if need be.
    if (!m_main.IsCLLWorking()) {
        SetupDefaultNameAndAddress(NameSource::PlaceOrCountry);
    } else if (SetupDefaultNameAndAddress(NameSource::Place)) {
        DebugLog(u"TickCount: %d - Success to get CLL GEO Code", GetTickCount());
    } else if (GetTickCount() - m_cityWaitStart < m_main.GetSettings().cityNameTimeOut) {
        // A thread that ended without a result is followed by a new one on the next tick, until
        // cityNameTimeOut has passed.
        if (!m_main.IsCityNameThreadRunning())
            m_main.StartRequestCLLCityNameThread();
        SetTimer(m_main.GetHandle(), TIMERID_WAIT_CLL_GEO_CODE, kPlaceNameInterval);
    } else {
        DebugLog(u"TickCount: %d - Failed to get CLL GEO Code", GetTickCount());
        SetupDefaultNameAndAddress(NameSource::PlaceOrCountry);
        m_main.CancelCityNameThread();
    }
}

/// True when the record has its name.
bool PostcardView::SetupDefaultNameAndAddress(NameSource source) {
    DebugLog(u"PostcardView::SetupDefaultNameAndAddress");
    // Keeps a later call from replacing the name, and from using up another number of
    // MakeDefaultName, which counts on with each call.
    if (HasName())
        return true;

    const auto place = m_main.CLLRequestCityNameByGeoCode();
    if (!place && source == NameSource::Place)
        return false;
    if (place)
        m_address = place->locality.empty() ? place->adminArea : place->locality;
    // With the locality "Munich" the address is "Munich" and the first name "Munich 001". Without
    // a place the address stays empty and the country goes into the name alone.
    SetName(VGDefaultNameProvider::MakeDefaultName(place ? m_address : CountryName()));

    // Recording and taking the photo again both begin with a button.
    if (!m_userActed && !HasFix() && !m_position.IsKnown())
        AskForPosition();
    return true;
}

std::u16string PostcardView::CountryName() const {
    // Code 0 means that no country code has come in; it goes straight to the last resort and is
    // not logged as a failed lookup.
    const DWORD code = m_main.GetMobileCountryCode();
    if (code == 0)
        return kLastResortName;
    const auto name = ReadCountryNameByMCC(code);
    if (!name)
        LogFailure(code);
    return name.value_or(kLastResortName);
}

void PostcardView::SetName(std::u16string name) {
    m_name = std::move(name);
    SetLabelText(m_nameLabel, m_name);
}

// The question

void PostcardView::AskForPosition() {
    if (!m_question)
        return;
    // Merely hiding the screen's bar would uncover that of the screen below.
    m_main.ShowBlankMenuBar();
    ShowControls({m_questionBackground}, true);
    InvalidateAll();
    m_question->Show({
        .title = IDS_NO_POSITION,
        .buttons = {IDS_NO_POSITION_PICK, IDS_NO_POSITION_SEARCH, IDS_NO_POSITION_SKIP},
        .timeout = INFINITE,
    });
}

// Reached by an answer, by the back key and by a fix that arrives while the question is up.
void PostcardView::CloseQuestion() {
    ShowControls({m_question, m_questionBackground}, false);
    ShowWindow(GetMenuBar(), SW_SHOW);
    InvalidateAll();
}

void PostcardView::OnMsgBoxResult(CBmpMsgBox&, int, MsgBoxResult result) {
    CloseQuestion();
    switch (result) {
    case MsgBoxResult::FirstButton:
        m_main.PickOnGoogleMaps(m_position);
        break;
    case MsgBoxResult::SecondButton:
        RefreshGPS(GpsStart::Afresh);
        break;
    case MsgBoxResult::ThirdButton:
        // Skipping ends like a search whose time ran out. GPS is stopped first, so that EndSearch
        // finds no search running when it sets the button.
        m_main.StopGPS();
        OnGPSTimeout();
        break;
    case MsgBoxResult::TimedOut:
        break;
    }
}

// The search

bool PostcardView::HasFix() const {
    return m_main.GetGPSPosition().state == MainWnd::GpsState::Known;
}

void PostcardView::RefreshGPS(GpsStart start) {
    DebugLog(u"PostcardView::RefreshGPS");
    if (start == GpsStart::Afresh)
        m_main.StopGPS();
    // Afresh restarts even a search that is under way or has succeeded; UnlessKnown leaves a known
    // fix alone.
    if (start == GpsStart::Afresh || !HasFix())
        m_main.StartGPS(m_main.GetSettings().postcardGpsTimeOut);

    // The state is read again after the start, so a search that did not get going ends with a
    // result icon instead of an endless animation.
    if (m_main.GetGPSPosition().state == MainWnd::GpsState::Searching) {
        AnimateGPSIcon();
        EnableGPSRefreshButton();
    } else {
        EndSearch(HasFix() ? m_fixIcon : m_noFixIcon);
    }
}

void PostcardView::AnimateGPSIcon() {
    ShowGpsIcon(m_searchingIcons[m_gpsIconFrame]);
    // The frames run 0, 1, 2, 3 and then 0 again, one every 800 ms. The counter is not reset
    // between searches.
    m_gpsIconFrame = (m_gpsIconFrame + 1) % m_searchingIcons.size();
    SetTimer(m_main.GetHandle(), TIMERID_GPS_SEARCHING, kGpsIconInterval);
}

void PostcardView::EndSearch(const CBmpImage* icon) {
    // Otherwise the next tick would draw a searching frame over the result.
    KillTimer(m_main.GetHandle(), TIMERID_GPS_SEARCHING);
    ShowGpsIcon(icon);
    EnableGPSRefreshButton();
}

void PostcardView::ShowGpsIcon(const CBmpImage* icon) {
    if (!m_gpsIcon || !icon)
        return;
    m_gpsIcon->SetSubstitute(icon->GetBitmap(), icon->GetMask());
    m_gpsIcon->Invalidate();
}

// Both conditions meet here, so the search and SetVoiceState each call it after a change. With
// either one busy the button stays disabled.
void PostcardView::EnableGPSRefreshButton() {
    const bool searching = m_main.GetGPSPosition().state == MainWnd::GpsState::Searching;
    EnableControls({m_gpsButton}, !searching && m_voice == Voice::Idle);
    InvalidateControl(m_gpsButton);
}

void PostcardView::OnGPSFix(double latitude, double longitude) {
    DebugLog(u"%s(%f,%f)", "PostcardView::OnGPSFix", latitude, longitude);
    m_position = {latitude, longitude};
    if (IsAskingForPosition())
        CloseQuestion();
    EndSearch(m_fixIcon);
}

void PostcardView::OnGPSTimeout() {
    DebugLog(u"%s()", "PostcardView::OnGPSTimeout");
    EndSearch(m_noFixIcon);
}

void PostcardView::OnPickOnGMapsNotify(double latitude, double longitude) {
    DebugLog(u"%s(%f,%f)", "PostcardView::OnPickOnGMapsNotify", latitude, longitude);
    m_main.BringToFront();
    const Position picked{latitude, longitude};
    // A pick off the globe changes nothing, and a running search goes on.
    if (!picked.IsOnEarth())
        return;
    m_position = picked;
    // A fix that came later would overwrite the picked position in OnGPSFix.
    m_main.StopGPS();
    EndSearch(m_fixIcon);
}
