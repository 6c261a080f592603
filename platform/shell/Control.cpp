/*
 * Takes over WM_SETFONT and WM_SETTEXT, telling the subclass through OnTextChanged and repainting.
 */
#include "platform/shell/Control.h"

LRESULT Control::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFONT) {
        UniqueDC measuring(CreateCompatibleDC(nullptr));
        m_font = reinterpret_cast<HFONT>(wParam);
        SelectObject(measuring.get(), m_font);
        // Replaced after the new font is selected; the old DC goes here.
        m_measuring = std::move(measuring);
    } else if (message != WM_SETTEXT) {
        return ShellWindow::Handle(message, wParam, lParam);
    }
    OnTextChanged();
    Invalidate();
    return 1;
}
