/*
 * Holds the one set of defaults that the controls share.
 */
#include "ui/skin/SkinDefaults.h"

SkinDefaults& SkinDefaults::Instance() {
    static SkinDefaults defaults;
    return defaults;
}
