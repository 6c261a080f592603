#pragma once

#include <map>

#include "phone/Desktop.h"
#include "phone/Furniture.h"

/// Decides who gets the pen and the keys, and works the phone's own two buttons.
class InputRouter {
public:
    InputRouter(Desktop& desktop, std::function<void()> openJournal)
        : m_desktop(desktop), m_openJournal(std::move(openJournal)) {}

    /// False for what no pen or key can do.
    bool Pen(UINT message, POINT point);
    bool Key(UINT message, WPARAM key);
    void Type(std::u16string_view text);
    void Help();

    /// The menu, dialog or bar whose commands are on offer.
    TopWindow* Chooser();

    ButtonState DoneButtonState();
    ButtonState JournalButtonState();

private:
    enum class Button { None, Done, Journal };

    void Press(POINT point);
    void Lift(POINT point);
    Button ButtonAt(POINT point);
    void Click(Button button);
    bool IsPressed(Button button) const { return m_button == button && m_penIsOnButton; }
    TopWindow* KeyTarget();
    TopWindow* EnabledForeground();
    void SendPen(UINT message, POINT point);

    Desktop& m_desktop;
    std::function<void()> m_openJournal;

    HWND m_penHolder{};
    Button m_button = Button::None;
    bool m_penIsOnButton = false;

    /// A key's release goes where its press went, or it would act on the window that a closed dialog uncovers.
    std::map<WPARAM, HWND> m_keyHolders;
};
