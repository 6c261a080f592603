#pragma once

#include <memory>
#include <string_view>

#include "navplugins/interface/QuartzelNavigator.h"
#include "platform/windows/Windows.h"

/// What can be told of a navigation program from its window alone.
class CNavigatorBase : public IQuartzelNavigator {
public:
    NavResult Launch(BOOL) override { return NAV_OK; }
    NavResult NavigateTo(const NavPoint*) override { return NAV_OK; }
    NavResult ShowView(int) override { return NAV_OK; }
    NavResult GetName(WCHAR* buffer, int cchBuffer) override;
    BOOL IsForeground() override;

    /// Watches the window for a second, so that a program that is just closing does not count.
    BOOL IsRunning() override;
    BOOL IsInstalled() override { return FALSE; }

protected:
    CNavigatorBase(LPCWSTR name, LPCWSTR windowClass) : m_name(name), m_windowClass(windowClass) {}

    HWND FindMainWindow() const { return FindWindowW(m_windowClass, nullptr); }
    bool IsMainWindow(HWND window) const { return GetClassNameW(window) == m_windowClass; }

private:
    std::u16string_view m_name;
    LPCWSTR m_windowClass;
};

/// Each plug-in defines this.
std::unique_ptr<IQuartzelNavigator> MakeNavigator();

bool IsOnEarth(const NavPoint* point);

/// Whether a program's installer has left its mark under this key.
bool IsRegisteredAsInstalled(std::u16string_view key);

constexpr NavResult ResultOf(bool succeeded) {
    return succeeded ? NAV_OK : NAV_FAILED;
}

constexpr LONG Millionths(double degrees) {
    return LONG(degrees * 1'000'000.0);
}
