#pragma once

#include "platform/shell/ShellWindow.h"

/// A child window that shows its own text, in the font of WM_SETFONT.
class Control : public ShellWindow {
protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// The text or the font is new.
    virtual void OnTextChanged() {}

    std::u16string Text() const { return GetWindowTextW(Window()); }
    DWORD Style() const { return DWORD(GetWindowLongW(Window(), GWL_STYLE)); }

    /// Null for the system's.
    HFONT Font() const { return m_font; }
    HDC MeasuringDC() const { return m_measuring.get(); }

private:
    HFONT m_font = nullptr;

    /// Has the font selected, which also keeps it alive when its owner deletes it first.
    UniqueDC m_measuring{CreateCompatibleDC(nullptr)};
};
