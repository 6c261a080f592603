#pragma once

#include "platform/graphics/Gdi.h"
#include "platform/windows/Messages.h"
#include "ui/controls/IBmpHost.h"

class AcView;

/// Lets a view animate a part of itself, one frame with each paint of the window.
class ViewTransition {
public:
    /// Replaces the one that is running. Null stands for the whole window.
    bool Start(HWND window, AcView* view, Transition transition, const RECT* rect);
    void Reset();

    /// True when a frame took the place of the view's ordinary drawing.
    bool Step(HDC dc, const RECT& paintRect);

private:
    HWND m_window{};
    AcView* m_view = nullptr;  ///< null while none is running
    Transition m_transition{};
    int m_frame = 0;
};
