#include "ui/controls/BmpPanel.h"

void CBmpPanel::Show(bool visible) {
    CBmpBase::Show(visible);
    if (visible) {
        GetControls().ShowAll();
        GetControls().SetHost(this);
    } else {
        GetControls().HideAll();
    }
}
