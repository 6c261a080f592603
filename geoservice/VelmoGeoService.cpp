#include "geoservice/VelmoGeoService.h"

#include <cmath>

#include "geoservice/Log.h"
#include "geoservice/gps/CGPSManager.h"
#include "geoservice/network/CNetworkGPS.h"
#include "geoservice/network/Consent.h"

namespace {

/// All the state of the library. No thread that it has not abandoned outlives this.
struct Service {
    ~Service() { gps->StopThreads(); }

    const std::shared_ptr<CGPSManager> gps = std::make_shared<CGPSManager>();
    CVelmoGeoService facade;
    CNetworkGPS network;
} service;

LONG StartGps(GpsMode mode) {
    return service.gps->OpenGPS(mode) ? S_OK : E_FAIL;
}

LONG GetNetworkPosition(double* longitude, double* latitude) {
    if (!longitude || !latitude)
        return E_INVALIDARG;
    using enum CNetworkGPS::PositionResult;
    const auto result = service.network.fnGetLongiLati(*longitude, *latitude);
    return result == Found ? S_OK : result == NotInitialised ? GEO_E_NOT_INIT : GEO_E_FAILED;
}

bool IsSoundLookup(double longitude, double latitude, const WCHAR* adminArea, int adminLen, int localityLen) {
    return std::abs(longitude) < 180 && std::abs(latitude) < 90 && adminArea && adminLen > 0 && localityLen >= 0;
}

LONG ToResultCode(CNetworkGPS::NameResult result) {
    using enum CNetworkGPS::NameResult;
    switch (result) {
    case Found:
        return S_OK;
    case NotInitialised:
        return GEO_E_NOT_INIT;
    case Inaccurate:
        return GEO_E_INACCURATE;
    default:
        return GEO_E_FAILED;
    }
}

}  // namespace

CVelmoGeoService::CVelmoGeoService() = default;
CVelmoGeoService::CVelmoGeoService(const CVelmoGeoService&) = default;
CVelmoGeoService& CVelmoGeoService::operator=(const CVelmoGeoService&) = default;
CVelmoGeoService::~CVelmoGeoService() = default;

LONG CVelmoGeoService::fnGPS_Init() {
    return StartGps(GpsMode::Plain);
}

LONG CVelmoGeoService::fnGPS_Deinit() {
    service.gps->EndGPS();
    return S_OK;
}

LONG CVelmoGeoService::fnRegisterGPS_Listener(GPS_ListenerInterface* listener, UPDATE_TIME mode) {
    if (!listener)
        return E_INVALIDARG;
    switch (service.gps->AddGPSListener(*listener, mode)) {
    case CGPSManager::Registration::Added:
        return S_OK;
    case CGPSManager::Registration::NoFreeSlot:
        return GEO_E_NO_LISTENER_SLOT;
    case CGPSManager::Registration::NoThread:
        break;
    }
    return E_FAIL;
}

LONG CVelmoGeoService::fnUnregisterGPS_Listener(GPS_ListenerInterface* listener) {
    if (!listener)
        return E_INVALIDARG;
    service.gps->RemoveGPSListener(*listener);
    return S_OK;
}

LONG CVelmoGeoService::fnNetworkGPS_Init() {
    return service.network.fnInit() ? S_OK : E_FAIL;
}

LONG CVelmoGeoService::fnNetworkGPS_DeInit() {
    service.network.fnDeinit();
    return S_OK;
}

LONG CVelmoGeoService::fnGetNetworkLongLat(double* longitude, double* latitude) {
    Log(u"[A:GEO_SER] fnGetNetworkLongLat()+");
    return GetNetworkPosition(longitude, latitude);
}

LONG CVelmoGeoService::fnGetCityNameByLongLat(double longitude, double latitude, WCHAR* adminArea, int& adminLen,
                                              WCHAR* locality, int& localityLen) {
    Log(u"[A:GEO_SER] fnGetCityName()+");
    if (!IsSoundLookup(longitude, latitude, adminArea, adminLen, localityLen)) {
        Log(u"[A:GEO_SER] fnGetCityName, wrong param(%7f, %7f)-", longitude, latitude);
        return E_INVALIDARG;
    }
    const auto result =
        service.network.fnGetCityName(longitude, latitude, {adminArea, adminLen}, {locality, localityLen});
    Log(u"[A:GEO_SER] fnGetCityName(%d)-", result);
    return ToResultCode(result);
}

CVelmoGeoService* fnGetVelmoGeoService() {
    return &service.facade;
}

LONG gfnGPS_Init(BOOL signalMode) {
    Log(u"[A:GEO_SER] gfnGPS_Init()");
    return StartGps(signalMode ? GpsMode::Signal : GpsMode::Plain);
}

LONG gfnGPS_DeInit() {
    Log(u"[A:GEO_SER] gfnGPS_DeInit()");
    return service.facade.fnGPS_Deinit();
}

LONG gfnRegisterGPS_Listener(GPS_ListenerInterface* listener, int mode) {
    Log(u"[A:GEO_SER] gfnRegisterGPS_Listener()");
    return service.facade.fnRegisterGPS_Listener(
        listener, mode ? CVelmoGeoService::UPDATE_TIME_ALWAYS : CVelmoGeoService::UPDATE_TIME_ONCE);
}

LONG gfnUnRegisterGPS_Listener(GPS_ListenerInterface* listener) {
    Log(u"[A:GEO_SER] gfnUnRegisterGPS_Listener()");
    return service.facade.fnUnregisterGPS_Listener(listener);
}

LONG gfnGetGPSLongLat(GPS_POSITION* position) {
    if (!position)
        return E_INVALIDARG;
    const auto fix = service.gps->ReadPosition();
    if (!fix)
        return S_FALSE;
    *position = *fix;
    return S_OK;
}

LONG gfnNetworkGPS_Init() {
    return service.facade.fnNetworkGPS_Init();
}

LONG gfnNetworkGPS_Deinit() {
    return service.facade.fnNetworkGPS_DeInit();
}

LONG gfnGetNetworkLongLat(double* longitude, double* latitude) {
    Log(u"[A:GEO_SER] fnGetNetworkLongLat()");
    return GetNetworkPosition(longitude, latitude);
}

LONG gfnGetCityNameByLongLat(double longitude, double latitude, WCHAR* adminArea, int& adminLen, WCHAR* locality,
                             int& localityLen) {
    Log(u"[A:GEO_SER] gfnGetCityNameByLongLat()");
    if (!IsSoundLookup(longitude, latitude, adminArea, adminLen, localityLen)) {
        Log(u"[A:GEO_SER] gfnGetCityNameByLongLat, wrong param(%7f, %7f)-", longitude, latitude);
        return E_INVALIDARG;
    }
    return ToResultCode(
        service.network.fnGetCityName(longitude, latitude, {adminArea, adminLen}, {locality, localityLen}));
}

LONG gfnRegisterNetworkListener(INetworkListener* listener) {
    return service.network.RegisterListener(listener) ? S_OK : E_FAIL;
}

LONG gfnUnRegisterNetworkListener() {
    service.network.UnregisterListener();
    return S_OK;
}

BOOL gfnCheckGoogleTOS() {
    Log(u"[A:GEO_SER] gfnCheckGoogleTOS ++");
    service.network.fnCheckTOS();
    const bool accepted = HasAcceptedTerms();
    Log(u"[A:GEO_SER] gfnCheckGoogleTOS --");
    return accepted;
}
