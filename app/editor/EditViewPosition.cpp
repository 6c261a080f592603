// The form's position: typed, found by GPS or picked on the map.

#include "app/MainWnd.h"
#include "app/editor/EditView.h"

void EditView::ShowPosition(Position position) {
    m_position = position;
    GeoCode_DMS angles{};
    CGeoCodeUtility::GeoCodeToDMS({.longitude = position.longitude, .latitude = position.latitude}, &angles);
    m_latitude.Set(angles.latitude);
    m_longitude.Set(angles.longitude);
}

GeoCode_DMS EditView::ReadPositionBoxes() const {
    GeoCode_DMS angles{m_latitude.Get(), m_longitude.Get()};
    CGeoCodeUtility::AdjustDMS(&angles);
    return angles;
}

Position EditView::GetEnteredPosition() const {
    GeoCode typed;
    CGeoCodeUtility::DMSToGeoCode(ReadPositionBoxes(), &typed);
    // The boxes cut what they show: read back each time, the place would creep with every save.
    return {m_latitude.IsChanged() ? typed.latitude : m_position.latitude,
            m_longitude.IsChanged() ? typed.longitude : m_position.longitude};
}

void EditView::StartGpsSearch() {
    if (m_main.StartGPS(m_main.GetSettings().editorGpsTimeOut))
        SetSearching(true);
    else
        LogFailure();
}

void EditView::SetSearching(bool searching) {
    m_latitude.Show(!searching);
    m_longitude.Show(!searching);
    m_searchingLabel->Show(searching);
    m_gpsButton->Enable(!searching);
    InvalidateAll();
}

void EditView::OnGPSFix(double latitude, double longitude) {
    ShowPosition({latitude, longitude});
    SetSearching(false);
}

void EditView::OnGPSTimeout() {
    SetSearching(false);
}

void EditView::PickOnMap() {
    m_main.PickOnGoogleMaps(m_position.IsKnown() ? m_position
                                                 : Position{m_record->GetCLLGeoNS(), m_record->GetCLLGeoEW()});
}

void EditView::OnPickOnGMapsNotify(double latitude, double longitude) {
    DebugLog(u"%s(%f,%f)", "EditView::OnPickOnGMapsNotify", latitude, longitude);
    m_main.BringToFront();
    const Position picked{latitude, longitude};
    if (!picked.IsOnEarth())
        return;
    m_main.StopGPS();
    ShowPosition(picked);
    SetSearching(false);
}
