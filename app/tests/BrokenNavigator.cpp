// A plug-in that claims to have made a navigator, and has not.

#include "navplugins/interface/QuartzelNavigator.h"

int GetNavigator(IQuartzelNavigator**) {
    return 1;
}

int ReleaseNavigator(IQuartzelNavigator*) {
    return 1;
}
