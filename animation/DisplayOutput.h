#pragma once

#include "animation/DibSurface565.h"
#include "animation/Transition.h"
#include "platform/windows/NamedObjects.h"
#include "platform/windows/Windows.h"

/// The display while a transition has it: the user's input is held back, and frames go to the driver's shadow buffer or
/// to a window.
class DisplayOutput {
public:
    DisplayOutput(OutputKind kind, HWND window, const NamedEvent& frameEvent, SIZE size);
    DisplayOutput(const DisplayOutput&) = delete;
    ~DisplayOutput();

    /// The pixels that the windows make. Empty when the driver does not give them.
    const Image& Screen() const { return m_screen; }

    void Show(const CDibSurface565& frame) const;

private:
    void DisplayShadowBuffer(bool display) const;

    const NamedEvent& m_frameEvent;
    WindowDC m_screenDC{HWND{}};
    std::optional<WindowDC> m_windowDC;
    Image m_screen;
    Image m_shadow;
};
