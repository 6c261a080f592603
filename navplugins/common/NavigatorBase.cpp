/*
 * Answers questions about a navigation program from its window class and registry key, and checks
 * points for the plug-ins.
 */
#include "navplugins/common/NavigatorBase.h"

#include <cmath>

#include "platform/base/Clock.h"
#include "platform/base/Registry.h"
#include "platform/base/Text.h"

NavResult CNavigatorBase::GetName(WCHAR* buffer, int cchBuffer) {
    return ResultOf(buffer && cchBuffer > 0 && CopyText({buffer, std::size_t(cchBuffer)}, m_name));
}

BOOL CNavigatorBase::IsForeground() {
    const HWND foreground = GetForegroundWindow();
    // A dialog in front counts as well if its parent is the main window.
    return IsMainWindow(foreground) || IsMainWindow(GetParent(foreground));
}

BOOL CNavigatorBase::IsRunning() {
    constexpr int kLooks = 5;
    constexpr DWORD kPause = 200;
    for (int look = 0; look < kLooks; ++look) {
        if (!FindMainWindow())
            return FALSE;
        Sleep(kPause);
    }
    return TRUE;
}

bool IsOnEarth(const NavPoint* point) {
    // A coordinate that is not a number fails its comparison and is refused.
    return point && std::abs(point->longitude) <= 180 && std::abs(point->latitude) <= 90;
}

bool IsRegisteredAsInstalled(std::u16string_view key) {
    return RegistryGetDWORD(HKEY_LOCAL_MACHINE, key, u"Instl") == 1u;
}
