/*
 * Runs a modal card whose controls are made by a caller's procedure. Show creates the window,
 * sends the procedure WM_INITDIALOG, lets Arrange fit the controls to the screen and then enters
 * the message loop. There Deliver diverts navigation keys from the controls to the dialog and lets
 * NoteFocus bring m_focus and the prominent button up to date. A click comes back as a posted
 * WM_COMMAND, which Handle passes to the procedure. The list of controls is read afresh from the
 * child windows whenever it is needed.
 */
#include "platform/shell/Dialog.h"

#include <algorithm>
#include <utility>

#include "platform/shell/Button.h"
#include "platform/shell/Edit.h"
#include "platform/shell/EditField.h"
#include "platform/shell/Look.h"
#include "platform/shell/Shell.h"
#include "platform/windows/Display.h"

namespace {

constexpr int kIconSize = 22;
constexpr int kIconGap = 8;

/// How far the frame of an edit field lies outside it.
constexpr SIZE kFieldFrame{8, 3};

bool IsButton(HWND control) {
    return ShellWindow::From<Button>(control) != nullptr;
}

bool IsPushButton(HWND control) {
    const auto button = ShellWindow::From<Button>(control);
    return button && !button->IsCheckBox();
}

bool IsField(HWND control) {
    return ShellWindow::From<EditField>(control) != nullptr;
}

// Gives the first match in the order of the list, or a null window when there is none.
HWND FirstOf(const std::vector<HWND>& controls, auto matches) {
    const auto found = std::ranges::find_if(controls, matches);
    return found == controls.end() ? HWND{} : *found;
}

void DrawIcon(HDC dc, const RECT& rect, UINT icon) {
    constexpr double kWidth = 2.2, kMiddle = kIconSize / 2;
    const auto stroke = [&](std::initializer_list<PointF> points) {
        StrokeLine(dc, {rect.left, rect.top}, points, kWidth, theme::kOnBar);
    };
    const bool alarming = icon == MB_ICONERROR || icon == MB_ICONWARNING;
    FillRounded(dc, rect, kIconSize / 2, alarming ? theme::kAlert : theme::kAccent);
    switch (icon) {
    case MB_ICONERROR:
        stroke({{7.5, 7.5}, {14.5, 14.5}});
        return stroke({{14.5, 7.5}, {7.5, 14.5}});
    case MB_ICONWARNING:
        stroke({{kMiddle, 6}, {kMiddle, 12}});
        // A stroke 0.6 long and 2.2 wide makes the dot of the exclamation mark.
        return stroke({{kMiddle, 15.7}, {kMiddle, 16.3}});
    case MB_ICONINFORMATION:
        stroke({{kMiddle, 5.7}, {kMiddle, 6.3}});
        return stroke({{kMiddle, 10}, {kMiddle, 16}});
    default:
        return look::DrawLabel(dc, u"?", rect, {-16, FW_BOLD}, theme::kOnBar, DT_CENTER);
    }
}

}  // namespace

Dialog::Dialog(DialogProc procedure, UINT icon) : m_procedure(std::move(procedure)), m_icon(icon) {}

int Dialog::Show(SIZE content, HWND owner) {
    SHInitExtraControls();
    if (!Create(WS_EX_DLGMODALFRAME, WS_POPUP, owner))
        return -1;
    // Must come before Arrange, which measures and moves the controls that the procedure makes
    // here.
    m_procedure(Window(), WM_INITDIALOG, 0, 0);
    Arrange(content);
    return Run();
}

LRESULT Dialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        return m_procedure(Window(), message, wParam, lParam);
    case WM_CHOOSECOMMAND:
        return Choose(int(wParam));
    case WM_ACTIVATE:
        // Coming back to the dialog restores the control that last had the focus. While m_focus is
        // still null, FirstFocus chooses.
        if (LOWORD(wParam) != WA_INACTIVE)
            Focus(m_focus ? m_focus : FirstFocus());
        return 0;
    default:
        return ModalWindow::Handle(message, wParam, lParam);
    }
}

void Dialog::Deliver(const MSG& message) {
    if (IsDialogKey(message))
        Handle(message.message, message.wParam, message.lParam);
    else
        ModalWindow::Deliver(message);
    // Any message may have moved the focus, so this is checked after each one.
    NoteFocus();
}

void Dialog::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kPaper);
    RECT caption{m_textLeft, kPadding, client.right - kPadding, kPadding + kIconSize};
    if (m_icon) {
        DrawIcon(dc, RECT::At(caption.left, caption.top, kIconSize, kIconSize), m_icon);
        caption.left += kIconSize + kIconGap;
    }
    look::DrawLabel(dc, GetWindowTextW(Window()), caption, look::kCaptionFont, theme::kInk);

    for (const HWND control : Controls()) {
        if (!IsField(control))
            continue;
        // The negative inset enlarges the rectangle. The frame lies outside the field's own
        // window, so the dialog has to paint it.
        const RECT frame = PlaceOf(control).Inset(-kFieldFrame.cx, -kFieldFrame.cy);
        // The paper fill that follows is 1 pixel smaller on each side, which leaves a thin outline
        // in this colour.
        FillRounded(dc, frame, look::kCornerRadius, control == m_focus ? theme::kAccent : theme::kDisabled);
        FillRounded(dc, frame.Inset(1, 1), look::kCornerRadius - 1, theme::kPaper);
    }
}

void Dialog::OnKeyDown(UINT key) {
    // The difference of the two tests is 1 for forward, -1 for back and 0 for other keys.
    const int direction = (key == VK_DOWN || key == VK_RIGHT) - (key == VK_UP || key == VK_LEFT);
    std::vector<HWND> stops = Controls();
    std::erase_if(stops, [](HWND control) { return !IsButton(control) && !IsField(control); });
    if (direction == 0 || stops.empty())
        return;
    const auto index = std::ranges::find(stops, m_focus) - stops.begin();
    // Adding the size before the remainder makes the step wrap: with 3 stops, going back from
    // index 0 gives (0 - 1 + 3) % 3 = 2.
    Focus(stops[(index + direction + stops.size()) % stops.size()]);
}

void Dialog::OnKeyStroke(UINT key) {
    // Escape reaches the procedure directly and needs no cancel button. Enter goes through Click,
    // so on a focused check box it toggles the box instead of pressing the default button.
    if (key == VK_ESCAPE)
        Handle(WM_COMMAND, IDCANCEL, 0);
    else if (const auto button = From<Button>(IsButton(m_focus) ? m_focus : DefaultButton());
             button && key == VK_RETURN)
        button->Click();
}

std::vector<HWND> Dialog::Controls() const {
    std::vector<HWND> controls;
    for (HWND control = GetWindow(Window(), GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
        controls.push_back(control);
    // Sorts by top edge, then by left edge, so the order of creation does not matter. Two controls
    // share a row just when their tops are equal to the pixel.
    std::ranges::sort(controls, {}, [](HWND control) {
        const RECT rect = GetWindowRect(control);
        return std::pair(rect.top, rect.left);
    });
    return controls;
}

RECT Dialog::PlaceOf(HWND control) const {
    const RECT dialog = GetWindowRect(Window());
    // Turns screen coordinates into ones relative to the dialog's upper left corner.
    return GetWindowRect(control).Moved(-dialog.left, -dialog.top);
}

// The controls go below the caption. Buttons that were sized for a stylus grow to suit a finger, and push down what
// lies under them.
void Dialog::Arrange(SIZE content) {
    const RECT room = kWorkArea.Inset(kScreenMargin, kScreenMargin);
    // Half the spare width, from 0 to kPadding: content 220 wide in a room of 236 gets (236 - 220)
    // / 2 = 8, and content wider than the room gets 0.
    const int margin = std::clamp((room.Width() - content.cx) / 2, 0, kPadding);
    int shift = kCaptionHeight, growth = 0, rowTop = 0, left = kPadding;
    // The list is complete and sorted before the first move, so moving controls does not disturb
    // the order.
    for (const HWND control : Controls()) {
        RECT place = PlaceOf(control);
        // A new top starts a new row, and the growth of the row above joins the shift. If the
        // touch height were 36, a button 24 high would grow by 12, and the rows below would move
        // by 42 + 12 = 54. Neighbours in the button's own row do not move for it.
        if (std::exchange(rowTop, place.top) != place.top)
            shift += std::exchange(growth, 0);
        if (IsButton(control) && place.Height() < look::kTouchHeight) {
            growth = std::max(growth, look::kTouchHeight - place.Height());
            place.bottom = place.top + look::kTouchHeight;
        }
        left = std::min(left, place.left);
        MoveWindow(control, place.Moved(margin, shift));
    }
    // The caption lines up with the leftmost control, but starts no further in than kPadding plus
    // the margin.
    m_textLeft = margin + left;

    // The last row's growth has no later row to add it to the shift, so it is added here. Content
    // of 200 by 100 with margin 12 and no growth gives 224 by 154.
    const SIZE size{content.cx + 2 * margin, std::min(content.cy + shift + growth + margin, kScreenHeight)};
    MoveWindow(Window(), RECT::At((kScreenWidth - size.cx) / 2, (kScreenHeight - size.cy) / 2, size.cx, size.cy));
}

bool Dialog::IsDialogKey(const MSG& message) const {
    if ((message.message != WM_KEYDOWN && message.message != WM_KEYUP) ||
        (message.hwnd != Window() && GetParent(message.hwnd) != Window()))
        return false;
    const WPARAM key = message.wParam;
    // A field keeps its other keys, among them left and right, which therefore do not move the
    // focus out of it.
    return !IsField(message.hwnd) || key == VK_UP || key == VK_DOWN || key == VK_RETURN || key == VK_ESCAPE;
}

HWND Dialog::DefaultButton() const {
    const std::vector<HWND> controls = Controls();
    const HWND marked =
        FirstOf(controls, [](HWND control) { return IsButton(control) && From<Button>(control)->IsDefault(); });
    // Without a marked button the first push button in reading order serves; a check box does not
    // qualify.
    return marked ? marked : FirstOf(controls, IsPushButton);
}

HWND Dialog::FirstFocus() const {
    const HWND field = FirstOf(Controls(), IsField);
    return field ? field : DefaultButton();
}

void Dialog::Focus(HWND control) {
    SetFocus(control ? control : Window());
    // Compares with the old m_focus, so it must run before NoteFocus. A field that merely regains
    // the focus keeps its selection.
    if (IsField(control) && control != m_focus)
        SendMessageW(control, EM_SETSEL, 0, -1);
    NoteFocus();
}

// The button that stands out is always the one that the enter key would press.
void Dialog::NoteFocus() {
    const HWND focus = GetFocus();
    // Focus outside the dialog's direct children is ignored, so m_focus still names the control to
    // return to on activation.
    if (focus == m_focus || !Window() || GetParent(focus) != Window())
        return;
    m_focus = focus;
    const HWND prominent = IsButton(focus) ? focus : DefaultButton();
    for (const HWND control : Controls()) {
        if (const auto button = From<Button>(control))
            button->SetProminent(control == prominent);
    }
    Invalidate();
}

bool Dialog::Choose(int id) {
    const auto button = From<Button>(GetDlgItem(Window(), id));
    // Goes through Click, so the procedure gets the same WM_COMMAND as from the pen. An id without
    // a button answers false.
    if (button)
        button->Click();
    return button != nullptr;
}

SIZE GetDialogBaseUnits() {
    return {4, 8};
}

int DialogBoxIndirect(const DLGTEMPLATE& dialog, HWND owner, const DialogProc& procedure) {
    // The temporary shared_ptr keeps the dialog alive until Show returns.
    return std::make_shared<Dialog>(procedure, 0)->Show({dialog.cx, dialog.cy}, owner);
}

void EndDialog(HWND dialog, int result) {
    if (const auto modal = ShellWindow::From<ModalWindow>(dialog))
        modal->End(result);
}

// Searches direct children and stops at the first match, so controls that share an id, such as the
// default 0, cannot be told apart by it.
HWND GetDlgItem(HWND dialog, int id) {
    HWND control = GetWindow(dialog, GW_CHILD);
    while (control && GetWindowLongW(control, GWL_ID) != id)
        control = GetWindow(control, GW_HWNDNEXT);
    return control;
}

bool IsDlgButtonChecked(HWND dialog, int id) {
    const auto button = ShellWindow::From<Button>(GetDlgItem(dialog, id));
    // False for a missing control and for a push button too.
    return button && button->IsChecked();
}

HWND AddDialogControl(HWND dialog, std::u16string_view className, std::u16string_view text, DWORD style,
                      const RECT& place, int id) {
    // The place is relative to the area below the caption. Arrange adds the caption's height once,
    // after WM_INITDIALOG, so a control made later stays exactly where it is put.
    return CreateWindowExW(WS_EX_LEFT, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                           place.Width(), place.Height(), dialog, id);
}
