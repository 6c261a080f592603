/*
 * Shows up to two soft keys below the work area and turns a press into a WM_COMMAND for the owner
 * window. Pen and key strokes meet in Press, which opens a PopupMenu or calls Choose; the pop-up
 * sends its own choices through the same Choose. Programs read and change the keys by toolbar
 * messages, which all find their key with KeyOf. The bar keeps its last pop-up even after that has
 * closed, so the code tests the pop-up's window and not just the pointer.
 */
#include "platform/shell/SoftKeyBar.h"

#include <utility>

#include "platform/shell/Look.h"
#include "platform/shell/PopupMenu.h"
#include "platform/windows/Chrome.h"
#include "platform/windows/Display.h"

namespace {

constexpr WCHAR kClassName[] = u"SoftKeyBar";
constexpr UINT kBlankLeftKey = 40004, kBlankRightKey = 40005;
constexpr int kKeyWidth = kScreenWidth / 2;
constexpr int kTextMargin = 4;
constexpr int kDividerMargin = 6;

RECT KeyRect(SoftKeyBar::Side side) {
    return RECT::At(side == SoftKeyBar::Left ? 0 : kKeyWidth, 0, kKeyWidth, kBarHeight);
}

}  // namespace

HWND SoftKeyBar::Open(HWND owner, Menu keys) {
    const auto bar = std::make_shared<SoftKeyBar>(std::move(keys));
    if (bar->Create(WS_EX_SOFTKEYBAR, kClassName, WS_POPUP, {0, kWorkArea.bottom, kScreenWidth, kScreenHeight}, owner))
        ShowWindow(bar->Window(), SW_SHOWNA);
    // The window's entry in the object table keeps the bar alive after this returns. If no window
    // was made, the handle is empty.
    return bar->Window();
}

SoftKeyBar::SoftKeyBar(Menu keys) : m_keys(std::move(keys)) {
    // Keys are indexed by side, so those beyond the last side could never be shown or pressed.
    if (m_keys.items.size() > SideCount)
        m_keys.items.resize(SideCount);
}

bool SoftKeyBar::Choose(UINT command) {
    // The command is posted, not sent, so an open menu can close before the owner handles it.
    // False means that the bar is hidden, does not offer the command or could not post it.
    return IsWindowVisible(Window()) && m_keys.Offers(command) &&
           PostMessageW(GetParent(Window()), WM_COMMAND, command, Window());
}

LRESULT SoftKeyBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TB_ENABLEBUTTON:
        return EnableKey(wParam, lParam != 0);
    case TB_GETBUTTONINFO:
        return lParam && GetKeyInfo(wParam, *reinterpret_cast<TBBUTTONINFO*>(lParam));
    case TB_SETBUTTONINFO:
        return lParam && SetKeyInfo(wParam, *reinterpret_cast<const TBBUTTONINFO*>(lParam));
    case WM_CHOOSECOMMAND:
        return Choose(UINT(wParam));
    case WM_DESTROY:
        // The pop-up refers to this bar and points into its keys, so it has to go first.
        if (m_popup)
            m_popup->Close();
        return 0;
    default:
        return ShellWindow::Handle(message, wParam, lParam);
    }
}

void SoftKeyBar::Paint(HDC dc, const RECT& client) {
    FillSolidRect(dc, client, theme::kBar);
    if (std::ranges::any_of(m_keys.items, [](const MenuItem& key) { return !key.text.empty(); }))
        FillSolidRect(dc, {kKeyWidth, kDividerMargin, kKeyWidth + 1, kBarHeight - kDividerMargin}, theme::kPressed);
    for (const Side side : {Left, Right}) {
        // A bar may have one key or none.
        if (side >= m_keys.items.size())
            break;
        const MenuItem& key = m_keys.items[side];
        if (IsLit(side))
            FillSolidRect(dc, KeyRect(side), theme::kAccent);
        look::DrawLabel(dc, key.text, KeyRect(side).Inset(kTextMargin, 0), look::kCommandFont,
                        key.enabled ? theme::kOnBar : theme::kMuted, DT_CENTER);
    }
}

void SoftKeyBar::OnPenDown(POINT point) {
    // The key is settled at the press. Sliding to the other key does not press that one, and a
    // release there does nothing.
    m_touched = point.x < kKeyWidth ? Left : Right;
    OnPenMove(point);
}

void SoftKeyBar::OnPenMove(POINT point) {
    if (std::exchange(m_penOnKey, KeyRect(m_touched).Contains(point)) != m_penOnKey)
        Invalidate();
}

void SoftKeyBar::OnPenUp(POINT point) {
    m_penOnKey = false;
    Invalidate();
    if (KeyRect(m_touched).Contains(point))
        Press(m_touched);
}

void SoftKeyBar::OnKeyStroke(UINT key) {
    if (key == VK_TSOFT1 || key == VK_TSOFT2)
        Press(key == VK_TSOFT1 ? Left : Right);
}

// The mask decides whether `key` is a position or a command. Of two keys with the same command,
// the first is found.
MenuItem* SoftKeyBar::KeyOf(WPARAM key, DWORD mask) {
    if (mask & TBIF_BYINDEX)
        return key < m_keys.items.size() ? &m_keys.items[key] : nullptr;
    const auto found = std::ranges::find(m_keys.items, key, &MenuItem::command);
    return found == m_keys.items.end() ? nullptr : &*found;
}

bool SoftKeyBar::EnableKey(WPARAM command, bool enable) {
    // Without TBIF_BYINDEX in the mask, the lookup goes by command.
    return SetKeyInfo(command, {.dwMask = TBIF_STATE, .enabled = enable});
}

bool SoftKeyBar::GetKeyInfo(WPARAM key, TBBUTTONINFO& info) {
    MenuItem* item = KeyOf(key, info.dwMask);
    if (!item)
        return false;
    if (info.dwMask & TBIF_TEXT)
        info.text = item->text;
    if (info.dwMask & TBIF_STATE)
        info.enabled = item->enabled;
    // This is the address of the bar's own menu, not a copy, so it must not be used after the bar
    // is gone. A key without a menu gives 0.
    if (info.dwMask & TBIF_LPARAM)
        info.lParam = item->HasMenu() ? reinterpret_cast<LPARAM>(&item->menu) : 0;
    return true;
}

bool SoftKeyBar::SetKeyInfo(WPARAM key, const TBBUTTONINFO& info) {
    MenuItem* item = KeyOf(key, info.dwMask);
    if (!item)
        return false;
    // Text and state are changed in place, so an open pop-up's pointer to the key stays good.
    // Other bits of the mask change nothing.
    if (info.dwMask & TBIF_TEXT)
        item->text = info.text;
    if (info.dwMask & TBIF_STATE)
        item->enabled = info.enabled;
    Invalidate();
    return true;
}

bool SoftKeyBar::CanPress(Side side) const {
    return side < m_keys.items.size() && m_keys.items[side].CanBeChosen();
}

void SoftKeyBar::Press(Side side) {
    // While a menu is open, a press of either key only closes it. To open the other key's menu
    // takes a second press.
    if (m_popup && m_popup->Window())
        return m_popup->Close();
    if (!CanPress(side))
        return;
    if (m_keys.items[side].HasMenu())
        m_popup = PopupMenu::Open(*this, side);
    else
        Choose(m_keys.items[side].command);
    Invalidate();
}

bool SoftKeyBar::IsLit(Side side) const {
    // An open menu lights its own key, wherever the pen is. Otherwise a key is lit only under the
    // pen that pressed it, and only if it can be chosen and has a text.
    if (m_popup && m_popup->Window())
        return m_popup->KeySide() == side;
    return m_penOnKey && m_touched == side && CanPress(side) && !m_keys.items[side].text.empty();
}

bool SHCreateMenuBar(SHMENUBARINFO& info) {
    // An empty bar still gets two keys with commands of their own, so that a program can address
    // them later by command or by position.
    auto keys = info.dwFlags & SHCMBF_EMPTYBAR ? Menu{{{kBlankLeftKey}, {kBlankRightKey}}} : LoadBar(info.nToolBarId);
    info.hwndMB = keys && IsWindow(info.hwndParent) ? SoftKeyBar::Open(info.hwndParent, std::move(*keys)) : HWND{};
    return info.hwndMB;
}

HWND SHFindMenuBar(HWND window) {
    for (const HWND candidate : EnumWindows()) {
        // The cast is null for windows of other kinds, which skips them. A hidden bar is passed
        // over, so a window with several bars gives the first visible one.
        if (ShellWindow::From<SoftKeyBar>(candidate) && GetParent(candidate) == window && IsWindowVisible(candidate))
            return candidate;
    }
    return {};
}
