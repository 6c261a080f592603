#pragma once

#include "geoservice/listener/GPS_ListenerInterface.h"

class CCameraGPSListener final : public GPS_ListenerInterface {
public:
    void OnUpdateLongiLati(GPS_POSITION) override {}
};

/// Keeps the GPS running so that the location service publishes its signal level. The position is not used.
class GeoServiceBinding {
public:
    /// Does nothing when the service is missing or incomplete.
    void Start();
    void Stop();

private:
    bool BindGeoService();

    CCameraGPSListener m_listener;
    HMODULE m_module = nullptr;  ///< never freed: a thread of the service may outlive Stop
    bool m_started = false;
};
