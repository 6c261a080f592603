#include <stdexcept>

#include "bench/Figure.h"
#include "geoservice/VelmoGeoService.h"
#include "tests/support/Sandbox.h"

namespace {

void LookUp(double longitude, double latitude) {
    WCHAR region[MAX_PATH], town[MAX_PATH];
    int regionLength = MAX_PATH, townLength = MAX_PATH;
    if (gfnGetCityNameByLongLat(longitude, latitude, region, regionLength, town, townLength) != S_OK)
        throw std::runtime_error("the lookup failed");
}

}  // namespace

// No band of latitudes holds many more towns than the one through the Ruhr and London.
FIGURE(PlaceNameLookupAfterTheFirst) {
    const DebugOutput log;
    gfnNetworkGPS_Init();
    LookUp(11.575, 48.137);
    ReportLimit(state, 1000 * MedianSeconds(500, [] { LookUp(7.01, 51.45); }), 1, "ms");
    gfnNetworkGPS_Deinit();
}
