#pragma once

// The GPS intermediate driver, on the gpsd that the phone was started with.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Clock.h"

inline constexpr std::u16string_view kGpsDeviceName = u"GPS0:";

/// Asks the stream device to forget what it knows of earlier positions.
inline constexpr DWORD IOCTL_GPS_DELETE_REFERENCE_DATA = 0x1076D08;

inline constexpr DWORD GPS_VERSION_1 = 1;
inline constexpr std::size_t GPS_MAX_SATELLITES = 12;

/// The bits of dwValidFields. Only the fields that they name are filled.
inline constexpr DWORD GPS_VALID_UTC_TIME = 0x1;
inline constexpr DWORD GPS_VALID_LATITUDE = 0x2;
inline constexpr DWORD GPS_VALID_LONGITUDE = 0x4;
inline constexpr DWORD GPS_VALID_SATELLITES_IN_VIEW = 0x8;

struct GPS_POSITION {
    DWORD dwVersion = GPS_VERSION_1;
    DWORD dwSize = sizeof(GPS_POSITION);
    DWORD dwValidFields = 0;
    SYSTEMTIME stUTCTime{};
    double dblLatitude = 0;   ///< degrees, north positive
    double dblLongitude = 0;  ///< degrees, east positive
    DWORD dwSatellitesInView = 0;
    DWORD rgdwSatellitesInViewPRNs[GPS_MAX_SATELLITES]{};
    DWORD rgdwSatellitesInViewElevation[GPS_MAX_SATELLITES]{};  ///< degrees above the horizon
    DWORD rgdwSatellitesInViewAzimuth[GPS_MAX_SATELLITES]{};
    DWORD rgdwSatellitesInViewSignalToNoiseRatio[GPS_MAX_SATELLITES]{};
    BYTE reserved[100]{};  ///< the room of what nothing here reads, such as speed and altitude
};
static_assert(sizeof(GPS_POSITION) == 344);

enum ServiceState : DWORD { SERVICE_STATE_OFF, SERVICE_STATE_ON };

struct GPS_DEVICE {
    ServiceState dwServiceState = SERVICE_STATE_OFF;
    std::u16string szGPSMultiplexPrefix;
};

/// The service is off while no gpsd answers.
std::optional<GPS_DEVICE> GPSGetDeviceState();

/// One use of the receiver, which runs for as long as any use lasts. Letting go of the handle closes it.
using HGPS = std::shared_ptr<class GpsReceiver>;

/// Null when the receiver cannot be had.
HGPS GPSOpenDevice();

/// What was heard in the last `maximumAge` milliseconds, which may be nothing at all. Answers an error code. It never
/// waits, and any thread may call.
DWORD GPSGetPosition(const HGPS& device, GPS_POSITION& position, DWORD maximumAge);
