#include "camera/GeoServiceBinding.h"

#include <algorithm>
#include <utility>

#include "platform/base/Libraries.h"

namespace {

constexpr WCHAR kInit[] = u"gfnGPS_Init";
constexpr WCHAR kDeInit[] = u"gfnGPS_DeInit";
constexpr WCHAR kRegister[] = u"gfnRegisterGPS_Listener";
constexpr WCHAR kUnregister[] = u"gfnUnRegisterGPS_Listener";

constexpr LPCWSTR kRequiredEntries[] = {kInit,
                                        kDeInit,
                                        kRegister,
                                        kUnregister,
                                        u"gfnNetworkGPS_Init",
                                        u"gfnNetworkGPS_Deinit",
                                        u"gfnGetNetworkLongLat",
                                        u"gfnGetCityNameByLongLat",
                                        u"gfnGetGPSLongLat",
                                        u"gfnRegisterNetworkListener",
                                        u"gfnUnRegisterNetworkListener"};

constexpr BOOL kSignalLevelMode = TRUE;
constexpr int kEveryFix = 1;

}  // namespace

void GeoServiceBinding::Start() {
    if (m_started || !BindGeoService())
        return;
    m_started = true;
    GetProcAddressAs<LONG(BOOL)>(m_module, kInit)(kSignalLevelMode);
    GetProcAddressAs<LONG(GPS_ListenerInterface*, int)>(m_module, kRegister)(&m_listener, kEveryFix);
}

void GeoServiceBinding::Stop() {
    if (!std::exchange(m_started, false))
        return;
    GetProcAddressAs<LONG(GPS_ListenerInterface*)>(m_module, kUnregister)(&m_listener);
    GetProcAddressAs<LONG()>(m_module, kDeInit)();
}

bool GeoServiceBinding::BindGeoService() {
    if (!m_module)
        m_module = LoadLibraryW(u"VelmoGeoService.dll");
    return m_module &&
           std::ranges::all_of(kRequiredEntries, [&](LPCWSTR name) { return GetProcAddressW(m_module, name); });
}
