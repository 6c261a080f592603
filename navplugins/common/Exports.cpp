/*
 * Hands out a heap-allocated navigator and deletes it again, answering 0 for a null pointer or a
 * caught exception.
 */
#include "navplugins/common/NavigatorBase.h"

int GetNavigator(IQuartzelNavigator** navigator) try {
    if (!navigator)
        return 0;
    *navigator = MakeNavigator().release();
    return 1;
} catch (const std::bad_alloc&) {
    return 0;
}

int ReleaseNavigator(IQuartzelNavigator* navigator) try {
    if (!navigator)
        return 0;
    delete navigator;
    return 1;
} catch (...) {
    return 0;
}
