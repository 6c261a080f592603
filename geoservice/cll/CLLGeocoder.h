#pragma once

#include "geoservice/cll/CLLDevice.h"

/// Finds the addresses of a point. The driver has no request that finds a place by its name.
class CLLGeocoder {
public:
    CLLGeocoder();

    /// Nothing when the request fails. That there is no address is no failure.
    std::optional<std::vector<CLLAddress>> GetFromLocation(double latitude, double longitude, int maxResults,
                                                           DWORD timeout) const;

private:
    const std::u16string m_application;
    const std::u16string m_localeTag;
};
