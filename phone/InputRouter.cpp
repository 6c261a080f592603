/*
 * Passes pen strokes, keys and typed text to one of the desktop's windows, and acts itself when
 * the Done or Journal button is clicked. The window is picked at the press and kept by handle, so
 * the moves, repeats and release that follow go to that same window even if another has come to
 * the front meanwhile. The handle is looked up again for each message, and one that is no longer
 * found gets nothing.
 */
#include "phone/InputRouter.h"

namespace {

constexpr WPARAM kLastKey = 0xFF;
constexpr LPARAM kOneStroke = 1;

}  // namespace

bool InputRouter::Pen(UINT message, POINT point) {
    switch (message) {
    case WM_LBUTTONDOWN:
        Press(point);
        return true;
    case WM_MOUSEMOVE:
        m_penIsOnButton = ButtonAt(point) == m_button;
        SendPen(message, point);
        return true;
    case WM_LBUTTONUP:
        Lift(point);
        return true;
    default:
        return false;
    }
}

void InputRouter::Press(POINT point) {
    // A drag that was cut short leaves the pen down.
    SendPen(WM_LBUTTONUP, {-1, -1});
    // SendPen goes by m_penHolder, so the release above has to be sent before this. If the press
    // is then refused below, the rest of the stroke reaches no window.
    m_penHolder = {};

    m_button = ButtonAt(point);
    m_penIsOnButton = true;
    // An open menu takes the press wherever it lands, without the checks that follow.
    TopWindow* window = m_desktop.OpenMenu();
    if (!window) {
        window = m_desktop.LayerAt(point);
        if (!window || !window->enabled || (window->IsBar() && !EnabledForeground()))
            return;
        // A press on a window behind brings it to the front first, unless the foreground is a
        // dialog; then the press is dropped.
        if (const TopWindow* foreground = m_desktop.Foreground(); window->CanBeActive() && window != foreground) {
            if (foreground && foreground->IsDialog())
                return;
            m_desktop.BringToFront(*window, Desktop::TheWindow);
        }
    }
    m_penHolder = window->handle;
    SendPen(WM_LBUTTONDOWN, point);
}

void InputRouter::Lift(POINT point) {
    SendPen(WM_LBUTTONUP, point);
    m_penHolder = {};
    // A button works only when the stroke starts and ends on it. Pressed on Done and lifted
    // elsewhere, Done is compared with None and nothing happens.
    if (const Button pressed = std::exchange(m_button, Button::None); pressed == ButtonAt(point))
        Click(pressed);
}

void InputRouter::SendPen(UINT message, POINT point) {
    if (const TopWindow* holder = m_desktop.Find(m_penHolder))
        m_desktop.SendInput(*holder, message, 0, MAKELONG(point.x, point.y));
}

InputRouter::Button InputRouter::ButtonAt(POINT point) {
    if (m_desktop.OpenMenu() || m_desktop.LayerAt(point))
        return Button::None;
    // The comparison needs Ready and Pressed to come after Absent and Disabled in the enum.
    // Pressed must count too, or a held button would stop being found under the pen.
    if (kDoneButton.Contains(point) && DoneButtonState() >= ButtonState::Ready)
        return Button::Done;
    if (kJournalButton.Contains(point) && JournalButtonState() >= ButtonState::Ready)
        return Button::Journal;
    return Button::None;
}

void InputRouter::Click(Button button) {
    if (button == Button::Journal)
        m_openJournal();
    if (button != Button::Done)
        return;
    // Not null here: Lift has just had Done from ButtonAt, which needs a title owner.
    TopWindow& window = *m_desktop.TitleOwner();
    if (window.doneButton == SHDB_HIDE)
        m_desktop.Show(window, SW_MINIMIZE);
    else
        m_desktop.SendInput(window, WM_COMMAND, window.doneButton == SHDB_SHOW ? IDOK : IDCANCEL);
}

ButtonState InputRouter::DoneButtonState() {
    const TopWindow* window = m_desktop.TitleOwner();
    if (!window || window->hidesTitleBar)
        return ButtonState::Absent;
    // With a dialog in front, a Done button that would only minimize its window is disabled; one
    // that sends IDOK or IDCANCEL still works.
    if (!window->enabled || (m_desktop.Foreground()->IsDialog() && window->doneButton == SHDB_HIDE))
        return ButtonState::Disabled;
    return IsPressed(Button::Done) ? ButtonState::Pressed : ButtonState::Ready;
}

ButtonState InputRouter::JournalButtonState() {
    if (m_desktop.Foreground())
        return ButtonState::Absent;
    return IsPressed(Button::Journal) ? ButtonState::Pressed : ButtonState::Ready;
}

bool InputRouter::Key(UINT message, WPARAM key) {
    if (key > kLastKey || (message != WM_KEYDOWN && message != WM_KEYUP))
        return false;
    // Only the first WM_KEYDOWN picks a target. Repeats find the key in the map, so holding Return
    // opens the journal once.
    if (message == WM_KEYDOWN && !m_keyHolders.contains(key)) {
        const TopWindow* target = KeyTarget();
        const bool isSoftKey = key == VK_TSOFT1 || key == VK_TSOFT2;
        if (isSoftKey && target && !target->IsMenu() && m_desktop.DisplayedBar())
            target = m_desktop.DisplayedBar();
        // An empty handle is stored as well, so a key pressed with no target stays without one
        // until its release.
        m_keyHolders[key] = target ? target->handle : HWND{};
        if (key == VK_RETURN && !m_desktop.Foreground())
            m_openJournal();
    }
    if (const TopWindow* holder = m_desktop.Find(m_keyHolders[key]))
        m_desktop.SendInput(*holder, message, key, kOneStroke);
    if (message == WM_KEYUP)
        m_keyHolders.erase(key);
    return true;
}

void InputRouter::Type(std::u16string_view text) {
    if (const TopWindow* target = KeyTarget()) {
        for (const WCHAR unit : text)
            m_desktop.SendInput(*target, WM_CHAR, unit, kOneStroke);
    }
}

void InputRouter::Help() {
    if (const TopWindow* foreground = EnabledForeground())
        m_desktop.SendInput(*foreground, WM_HELP);
}

TopWindow* InputRouter::Chooser() {
    TopWindow* target = KeyTarget();
    return !target || target->IsMenu() || target->IsDialog() ? target : m_desktop.DisplayedBar();
}

TopWindow* InputRouter::KeyTarget() {
    TopWindow* menu = m_desktop.OpenMenu();
    return menu ? menu : EnabledForeground();
}

TopWindow* InputRouter::EnabledForeground() {
    TopWindow* foreground = m_desktop.Foreground();
    return foreground && foreground->enabled ? foreground : nullptr;
}
