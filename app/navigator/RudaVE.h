#pragma once

#include <string>

#include "navplugins/interface/QuartzelNavigator.h"

/// The journal's side of the navigator plug-ins. It holds the one that the phone's settings name, or nothing at all.
class RudaVE {
public:
    RudaVE() = default;
    RudaVE(const RudaVE&) = delete;
    ~RudaVE() { Release(); }

    bool Init();
    void Release();
    bool HasNavigator() const { return m_navigator != nullptr; }

    /// True when there was a navigator to ask, whatever it answered. Blocks while the navigation program starts.
    bool NavigateTo(double latitude, double longitude);

    /// Empty when the setting is missing or too long.
    static std::u16string GetMiddleLayerPath();

private:
    bool LoadPlugIn();
    bool CreateNavigator();

    HMODULE m_library{};
    decltype(&GetNavigator) m_getNavigator = nullptr;
    decltype(&ReleaseNavigator) m_releaseNavigator = nullptr;
    IQuartzelNavigator* m_navigator = nullptr;
};
