#include "geoservice/Log.h"
#include "platform/base/Libraries.h"

namespace {

BOOL DllMain(HMODULE module, DWORD reason, void* reserved) {
    // In the order of DllReason.
    constexpr LPCWSTR kReasons[] = {u"Process detach", u"Process attach", u"Thread attach", u"Thread detach"};
    if (reason < std::size(kReasons))
        Log(u"[A:GEO_SER] GeoService, %s.(%x)(%d)", kReasons[reason], module, reserved);
    return TRUE;
}

const LibraryEntry kEntry(DllMain);

}  // namespace
