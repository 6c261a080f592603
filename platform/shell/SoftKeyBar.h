/*
 * Declares a shell window that shows a Menu as soft keys on a left and a right side. Painting, pen
 * and key input come in through overrides of ShellWindow's virtual functions, and the bar keeps
 * the menu together with the state of the current touch.
 */
#pragma once

#include "platform/shell/Menu.h"
#include "platform/shell/MenuBar.h"
#include "platform/shell/ShellWindow.h"

// An incomplete type is enough here, since std::shared_ptr takes its deleter when it is given the
// object.
class PopupMenu;

class SoftKeyBar : public ShellWindow {
public:
    // SideCount is the number of sides and not a side itself.
    enum Side : std::size_t { Left, Right, SideCount };

    /// Makes a bar for the window and shows it.
    static HWND Open(HWND owner, Menu keys);

    explicit SoftKeyBar(Menu keys);

    const Menu& Keys() const { return m_keys; }

    /// Tells the owner of a command, if that is on offer.
    bool Choose(UINT command);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc, const RECT& client) override;
    void OnPenDown(POINT point) override;
    void OnPenMove(POINT point) override;
    void OnPenUp(POINT point) override;
    void OnKeyStroke(UINT key) override;

    MenuItem* KeyOf(WPARAM key, DWORD mask);
    bool EnableKey(WPARAM command, bool enable);
    bool GetKeyInfo(WPARAM key, TBBUTTONINFO& info);
    bool SetKeyInfo(WPARAM key, const TBBUTTONINFO& info);

    bool CanPress(Side side) const;
    void Press(Side side);
    bool IsLit(Side side) const;

    Menu m_keys;
    Side m_touched = Left;
    bool m_penOnKey = false;
    std::shared_ptr<PopupMenu> m_popup;
};
