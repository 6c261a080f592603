#pragma once

// The location service: GPS fixes, the network position and place names. Any thread may call. The class and the plain
// functions are two faces of the same process-wide state.

#include "geoservice/INetworkListener.h"
#include "geoservice/listener/GPS_ListenerInterface.h"

/// Network location was not started, or this program may not use it.
inline constexpr LONG GEO_E_NOT_INIT = static_cast<LONG>(0x88000001);
/// No data connection, no position or no address.
inline constexpr LONG GEO_E_FAILED = static_cast<LONG>(0x88000002);
/// The address lies too far from the point.
inline constexpr LONG GEO_E_INACCURATE = static_cast<LONG>(0x8800000B);
inline constexpr LONG GEO_E_NO_LISTENER_SLOT = static_cast<LONG>(0x88000101);

class VESTIGA_EXPORT CVelmoGeoService {
public:
    enum UPDATE_TIME : int { UPDATE_TIME_ONCE, UPDATE_TIME_ALWAYS };

    CVelmoGeoService();
    CVelmoGeoService(const CVelmoGeoService&);
    CVelmoGeoService& operator=(const CVelmoGeoService&);
    virtual ~CVelmoGeoService();

    /// Uses are counted: start one, register, and at the end unregister before the use is ended.
    LONG fnGPS_Init();
    LONG fnGPS_Deinit();
    LONG fnRegisterGPS_Listener(GPS_ListenerInterface* listener, UPDATE_TIME mode);

    /// Waits for a call of the listener that is under way, so hold no lock that the listener takes.
    LONG fnUnregisterGPS_Listener(GPS_ListenerInterface* listener);

    LONG fnNetworkGPS_Init();
    LONG fnNetworkGPS_DeInit();
    LONG fnGetNetworkLongLat(double* longitude, double* latitude);

    /// Each length goes in as its buffer's capacity and comes back as the name's full length, also when the name was
    /// cut. An empty name leaves its buffer untouched. `locality` may be null.
    LONG fnGetCityNameByLongLat(double longitude, double latitude, WCHAR* adminArea, int& adminLen, WCHAR* locality,
                                int& localityLen);
};

extern "C" {

VESTIGA_EXPORT CVelmoGeoService* fnGetVelmoGeoService();

/// In signal mode the signal level, 0 to 5, is kept in the registry for as long as a listener is registered.
VESTIGA_EXPORT LONG gfnGPS_Init(BOOL signalMode);
VESTIGA_EXPORT LONG gfnGPS_DeInit();
VESTIGA_EXPORT LONG gfnRegisterGPS_Listener(GPS_ListenerInterface* listener, int mode);
VESTIGA_EXPORT LONG gfnUnRegisterGPS_Listener(GPS_ListenerInterface* listener);

/// One reading. S_FALSE, with `position` untouched, when it is no fix.
VESTIGA_EXPORT LONG gfnGetGPSLongLat(GPS_POSITION* position);

VESTIGA_EXPORT LONG gfnNetworkGPS_Init();
VESTIGA_EXPORT LONG gfnNetworkGPS_Deinit();
VESTIGA_EXPORT LONG gfnGetNetworkLongLat(double* longitude, double* latitude);
VESTIGA_EXPORT LONG gfnGetCityNameByLongLat(double longitude, double latitude, WCHAR* adminArea, int& adminLen,
                                            WCHAR* locality, int& localityLen);

/// A process has one network listener; a second is refused.
VESTIGA_EXPORT LONG gfnRegisterNetworkListener(INetworkListener* listener);
VESTIGA_EXPORT LONG gfnUnRegisterNetworkListener();

/// Whether the user has accepted the outside service's terms and permitted this program.
VESTIGA_EXPORT BOOL gfnCheckGoogleTOS();
}
