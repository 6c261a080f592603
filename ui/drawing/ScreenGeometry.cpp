/*
 * Keeps one screen size for the whole program, 0 by 0 until it is set, and asks the system how the
 * display is turned.
 */
#include "ui/drawing/ScreenGeometry.h"

#include "platform/windows/Display.h"

namespace {

SIZE screenSize{};

}  // namespace

void SetScreenSize(int width, int height) {
    screenSize = {width, height};
}

SIZE GetScreenSize() {
    return screenSize;
}

int QueryDisplayOrientation() {
    DEVMODE mode{DMDO_DEFAULT};
    // CDS_TEST leaves the display as it is.
    ChangeDisplaySettingsEx(mode, CDS_TEST);
    switch (mode.dmDisplayOrientation) {
    case DMDO_90:
        return 90;
    case DMDO_180:
        return 180;
    case DMDO_270:
        return 270;
    default:
        return 0;
    }
}
