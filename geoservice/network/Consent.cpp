/*
 * Answers from the registry whether the running program may use the outside service. The two
 * checks differ: IsConsentDenied also records the use and lets a first one pass, while
 * HasAcceptedTerms only reads, and requires both accepted terms and a permission.
 */
#include "geoservice/network/Consent.h"

#include "geoservice/Log.h"
#include "geoservice/ProgramName.h"
#include "geoservice/Settings.h"

namespace {

constexpr std::u16string_view kOutsideServiceKey = u"SOFTWARE\\Google\\cll";

/// True when the program was on the list already.
bool RecordUse(const std::u16string& program) {
    const auto usedList = RegCreateKeyExW(HKEY_LOCAL_MACHINE, Format(u"%s\\Used list", kServiceKey));
    if (!usedList)
        return false;
    if (RegQueryValueExW(*usedList, program))
        return true;
    RegSetValueExW(*usedList, program, DWORD{1});
    return false;
}

DWORD Permission(const std::u16string& program) {
    const std::u16string key = Format(u"%s\\permission list\\%s", kOutsideServiceKey, program);
    return RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, program).value_or(0);
}

}  // namespace

bool IsConsentDenied() {
    const std::u16string program = ProgramName();
    // RecordUse stands first so that the use is recorded whatever the other conditions say. A
    // permission of 0 and a missing one count alike.
    return RecordUse(program) && ReadSetting(u"DontShowAgreement") == 1u && Permission(program) == 0;
}

bool HasAcceptedTerms() {
    const std::u16string program = ProgramName();
    Log(u"[A:GEO_SER] caller is %s.", program);
    if (RegistryGetDWORD(HKEY_LOCAL_MACHINE, kOutsideServiceKey, u"tos accepted").value_or(0) == 0)
        return false;
    const DWORD permission = Permission(program);
    Log(u"[A:GEO_SER] %d.", permission);
    return permission != 0;
}
