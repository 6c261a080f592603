/*
 * Decides from two registry values whether data can be carried. A connection count other than zero
 * settles it; otherwise the phone's bearer value is read and tested by CarriesData. A missing
 * value counts as no connection or no bearer.
 */
#include "geoservice/network/DataConnection.h"

#include "geoservice/Log.h"
#include "platform/base/Errors.h"
#include "platform/base/Registry.h"

namespace {

bool HasOpenConnection() {
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() - Try data connection");
    const DWORD count = RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Connections", u"Count").value_or(0);
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() dwValue1 is %d", count);
    if (count != 0)
        Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() Connect Count is %d", count);
    return count != 0;
}

// Takes 8 itself, or a larger value whose low three bits equal 1. So 9 and 17 pass (17 & 7 is 1),
// while 10 and 16 fail with 2 and 0, and 1 fails for being below 8.
bool CarriesData(DWORD bearers) {
    constexpr DWORD kLowestDataBearer = 8;
    constexpr DWORD kLowBits = 7;
    constexpr DWORD kGprs = 1;
    return bearers == kLowestDataBearer || (bearers > kLowestDataBearer && (bearers & kLowBits) == kGprs);
}

bool HasDataBearer() {
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() - Try GPRS");
    const auto bearers = RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"System\\State\\Phone", u"Cellular System Available");
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() dwValue is %d, %d",
        bearers ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND, bearers.value_or(0));
    if (!bearers) {
        Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable()--");
        return false;
    }
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable() GPRS value is %d", *bearers);
    return CarriesData(*bearers);
}

}  // namespace

bool fnIsDataConnectionAvailable() {
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable()++");
    if (HasOpenConnection() || HasDataBearer())
        return true;
    Log(u"[A:GEO_SER][CLL] fnIsDataConnectionAvailable fail");
    return false;
}
