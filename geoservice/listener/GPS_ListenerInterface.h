#pragma once

#include "platform/location/Gps.h"

/// What a program implements to be told of GPS fixes.
class GPS_ListenerInterface {
public:
    /// Called on a thread of the location service, and never once the listener's removal has returned. The listener may
    /// remove itself from in here.
    virtual void OnUpdateLongiLati(GPS_POSITION position) = 0;

protected:
    ~GPS_ListenerInterface() = default;
};
