#pragma once

#include "platform/base/Clock.h"
#include "platform/shell/ModalWindow.h"
#include "platform/shell/PictureLibrary.h"

/// A grid of thumbnails that fills the work area. A tap picks a picture; the keys move a frame and pick what is in it.
class PicturePicker : public ModalWindow {
public:
    std::optional<std::u16string> Pick(HWND owner);

private:
    struct Drag {
        POINT start;
        int startScroll;
        bool scrolls;
        int lastY;
        DWORD lastTime;
    };

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;
    void OnPenDown(POINT point) override;
    void OnPenMove(POINT point) override;
    void OnPenUp(POINT point) override;
    void OnKeyDown(UINT key) override;
    void OnKeyStroke(UINT key) override;

    void OnProgress();
    void OnCommand(int command);
    void PaintCell(HDC dc, int index) const;
    void PaintScrollBar(HDC dc) const;

    RECT CellOf(int index) const;
    int ContentHeight() const;
    void ScrollTo(int offset);
    void Glide();
    void StopGliding();

    std::optional<PictureLibrary> m_library;
    HWND m_bar{};
    std::optional<int> m_count;
    int m_selected = 0;
    int m_scroll = 0;
    Drag m_drag{};
    double m_speed = 0;  ///< in pixels a millisecond
};
