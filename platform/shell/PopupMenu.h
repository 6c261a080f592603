#pragma once

#include <vector>

#include "platform/shell/SoftKeyBar.h"

/// The open menu of a soft key. The screen is too narrow for menus side by side, so a sub-menu takes its parent's
/// place, under a heading that leads back.
class PopupMenu : public ShellWindow {
public:
    /// The bar closes the menu before it goes.
    static std::shared_ptr<PopupMenu> Open(SoftKeyBar& bar, SoftKeyBar::Side side);

    PopupMenu(SoftKeyBar& bar, SoftKeyBar::Side side);

    SoftKeyBar::Side KeySide() const { return m_side; }
    void Close();

private:
    struct Row {
        const MenuItem* item;
        RECT rect;
    };

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;
    void OnPenDown(POINT point) override;
    void OnPenMove(POINT point) override;
    void OnPenUp(POINT point) override;
    void OnKeyDown(UINT key) override;
    void OnKeyStroke(UINT key) override;

    /// Makes the rows of the innermost open menu, and answers where the window belongs.
    RECT LayOut();
    void PaintRow(HDC dc, const Row& row) const;

    bool IsHeading(const MenuItem* item) const { return item == m_path.back(); }
    void Highlight(const MenuItem* item);
    void Step(int direction);
    void Activate(const MenuItem& item);
    void GoBack();
    bool Choose(UINT command);

    SoftKeyBar& m_bar;
    SoftKeyBar::Side m_side;
    std::vector<const MenuItem*> m_path;  ///< the key, and the items whose sub-menus are open
    std::vector<Row> m_rows;
    const MenuItem* m_highlighted = nullptr;
};
