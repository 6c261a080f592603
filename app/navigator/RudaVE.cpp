#include "app/navigator/RudaVE.h"

#include <utility>

#include "platform/base/Errors.h"
#include "platform/base/Libraries.h"
#include "platform/base/Registry.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr std::size_t kMaxPathLength = 127;

template <typename Function>
bool Resolve(HMODULE library, std::u16string_view name, Function*& entry) {
    entry = GetProcAddressAs<Function>(library, name);
    if (!entry)
        LogFailure(name);
    return entry;
}

}  // namespace

bool RudaVE::Init() {
    if (m_library) {
        DebugLog(u"RudaVE had been inited.");
        return true;
    }
    if (LoadPlugIn() && CreateNavigator())
        return true;
    Release();
    return false;
}

bool RudaVE::LoadPlugIn() {
    m_library = LoadLibraryW(GetMiddleLayerPath());
    if (!m_library) {
        LogFailure(GetLastError());
        return false;
    }
    DebugLog(u"Load RudaVE Middle DLL.");
    return Resolve(m_library, u"GetNavigator", m_getNavigator) &&
           Resolve(m_library, u"ReleaseNavigator", m_releaseNavigator);
}

bool RudaVE::CreateNavigator() {
    IQuartzelNavigator* navigator = nullptr;
    if (!m_getNavigator(&navigator) || !navigator) {
        LogFailure();
        return false;
    }
    m_navigator = navigator;
    DebugLog(u"RudaVE GetNavigator");
    return true;
}

void RudaVE::Release() {
    if (m_navigator) {
        m_releaseNavigator(std::exchange(m_navigator, nullptr));
        DebugLog(u"RudaVE ReleaseNavigator");
    }
    m_getNavigator = nullptr;
    m_releaseNavigator = nullptr;
    if (m_library) {
        FreeLibrary(std::exchange(m_library, {}));
        DebugLog(u"Free RudaVE Middle DLL.");
    }
}

bool RudaVE::NavigateTo(double latitude, double longitude) {
    DebugLog(u"%s(%.8f, %.8f)", "RudaVE::NavigateTo", latitude, longitude);
    if (!m_navigator) {
        LogFailure();
        return false;
    }
    const NavPoint destination{.longitude = longitude, .latitude = latitude};
    DebugLog(u"IQuartzelNavigator::NavigateTo %d", m_navigator->NavigateTo(&destination));
    return true;
}

std::u16string RudaVE::GetMiddleLayerPath() {
    const auto setting = RegistryGetString(HKEY_LOCAL_MACHINE, u"Software\\Velmo\\RudaVE", u"MiddleLayerDLL");
    const bool usable = setting && setting->size() <= kMaxPathLength;
    DebugLog(u"MiddleLayerDLL %08X", usable ? S_OK : E_FAIL);
    const std::u16string path = usable ? *setting : u"";
    DebugLog(u"RudaVE Middle Layer DLL: %s", path);
    return path;
}
