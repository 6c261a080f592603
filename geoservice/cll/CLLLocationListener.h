#pragma once

#include "geoservice/cll/CLLLocation.h"

enum class ProximityState { Inside, Outside };

/// Each call comes on a short-lived thread of its own, and none once the listener's removal has returned.
class CLLLocationListener {
public:
    virtual void OnLocationChanged(CLLLocation) {}
    virtual void OnProviderDisabled(const std::u16string& /*provider*/) {}
    virtual void OnProviderEnabled(const std::u16string& /*provider*/) {}
    virtual void OnProximityAlert(int /*alertId*/, ProximityState) {}
    virtual void OnStatusChanged(const std::u16string& /*provider*/, int /*status*/, CLLExtras) {}

protected:
    ~CLLLocationListener() = default;
};
