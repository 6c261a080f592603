#pragma once

#include "platform/base/StreamDevice.h"
#include "platform/location/Gps.h"

/// What stands behind an HGPS.
class GpsReceiver {
public:
    virtual ~GpsReceiver() = default;
    virtual DWORD GetPosition(GPS_POSITION& position, DWORD maximumAge) = 0;
};

/// The driver to which the calls of Gps.h go: the one that is registered under kGpsDeviceName.
class GpsDriver : public StreamDevice {
public:
    virtual std::optional<GPS_DEVICE> GetState() = 0;
    virtual HGPS Open() = 0;
};
