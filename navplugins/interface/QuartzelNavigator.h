#pragma once

// What the journal and its navigator plug-ins agree on.

#include "platform/base/Types.h"

/// In degrees, east and north positive.
struct NavPoint {
    double longitude;
    double latitude;
};

enum NavResult : int {
    NAV_OK = -2000,
    NAV_FAILED = -2002,      ///< the navigation program is missing, did not start or did not take the request
    NAV_INVALIDARG = -2008,  ///< no point, or none on Earth
};

enum NavView { NAV_VIEW_HOME, NAV_VIEW_FAVORITES, NAV_VIEW_RECENT, NAV_VIEW_MAINMENU, NAV_VIEW_FINDADDRESS };

/// A navigation program. Calls block for as long as it takes to start.
///
/// Plug-ins are built apart from the journal, so the order of these operations must never change.
class IQuartzelNavigator {
public:
    virtual NavResult Launch(BOOL bForeground) = 0;
    virtual NavResult NavigateTo(const NavPoint* point) = 0;

    /// A NavView; any other number is accepted too.
    virtual NavResult ShowView(int nView) = 0;

    virtual NavResult GetName(WCHAR* buffer, int cchBuffer) = 0;
    virtual BOOL IsForeground() = 0;
    virtual BOOL IsRunning() = 0;
    virtual BOOL IsInstalled() = 0;
    virtual ~IQuartzelNavigator() noexcept(false) = default;
};

// All that a plug-in exports. Both answer 1 on success.
extern "C" {
VESTIGA_EXPORT int GetNavigator(IQuartzelNavigator** navigator);

/// Only for an object of the same plug-in, while that is loaded.
VESTIGA_EXPORT int ReleaseNavigator(IQuartzelNavigator* navigator);
}
