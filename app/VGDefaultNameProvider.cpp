/*
 * Fetches the mobile country code through an asynchronous radio request, and builds numbered names
 * from counters in the registry. The request's id and the code are shared with the radio callback
 * under one mutex; the naming uses neither.
 */
#include "app/VGDefaultNameProvider.h"

#include <functional>

#include "platform/base/Registry.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr WCHAR kCountersKey[] = u"Software\\Velmo\\VelmoVestiga\\DefaultNameIndexes";
constexpr DWORD kLastNumber = 999;

}  // namespace

bool VGDefaultNameProvider::RequestMobileCountryCode() {
    Release();
    // The callback is bound to this object's address, so the destructor releases the radio before
    // the members go.
    m_radio = RIL_Initialize(std::bind_front(&VGDefaultNameProvider::RILResultCallback, this));
    if (!m_radio) {
        LogFailure();
        return false;
    }
    DebugLog(u"RIL_Initialize.");

    // The answer may overtake the request's id.
    const std::lock_guard lock(m_mutex);
    // The lock is held across the call, so an early callback waits until the id is stored instead
    // of being compared with an old one.
    m_requestId = RIL_GetCellTowerInfo(m_radio);
    DebugLog(u"RIL_GetCellTowerInfo. %d", m_requestId);
    return true;
}

void VGDefaultNameProvider::Release() {
    if (!m_radio)
        return;
    RIL_Deinitialize(m_radio);
    DebugLog(u"RIL_Deinitialize.");
}

DWORD VGDefaultNameProvider::GetMobileCountryCode() const {
    const std::lock_guard lock(m_mutex);
    return m_mobileCountryCode;
}

void VGDefaultNameProvider::RILResultCallback(RilResult result, HRESULT commandId, const RILCELLTOWERINFO* cell) {
    DebugLog(u"%s(%u, %u, %08X, %u)", "VGDefaultNameProvider::RILResultCallback", result, commandId, cell,
             cell ? sizeof *cell : 0);
    // A failed answer leaves the last good code in place.
    if (result != RIL_RESULT_OK || !cell) {
        LogFailure(result);
        return;
    }
    const std::lock_guard lock(m_mutex);
    if (commandId != m_requestId)
        return;
    m_mobileCountryCode = cell->dwMobileCountryCode;
    DebugLog(u"MobileCountryCode : %u", m_mobileCountryCode);
}

std::u16string VGDefaultNameProvider::MakeDefaultName(std::u16string_view prefix) {
    const auto stored = RegistryGetDWORD(HKEY_LOCAL_MACHINE, kCountersKey, prefix);
    if (!stored)
        LogFailure(prefix);
    const DWORD previous = stored.value_or(0);
    DebugLog(u"%s %u", prefix, previous);

    // A missing counter gives 1, 41 gives 42, and 999 or more gives 1.
    const DWORD number = previous < kLastNumber ? previous + 1 : 1;
    std::u16string name = Format(u"%s %03u", prefix, number);
    DebugLog(u"%s", name);
    if (!RegistrySetValue(HKEY_LOCAL_MACHINE, kCountersKey, prefix, number))
        LogFailure(prefix);
    // The name is returned even if the counter could not be stored.
    return name;
}
