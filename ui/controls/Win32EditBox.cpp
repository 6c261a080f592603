#include "ui/controls/Win32EditBox.h"

#include <map>

#include "platform/base/Errors.h"
#include "platform/shell/Edit.h"
#include "platform/shell/Shell.h"
#include "ui/controls/BmpEditBox.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr std::size_t kMaxText = 511;

bool IsPhoneCharacter(WCHAR character) {
    return std::u16string_view(u"0123456789+-*#., pPwW()\b").find(character) != std::u16string_view::npos;
}

}  // namespace

std::shared_ptr<Win32EditBox> Win32EditBox::Share(HWND parent, InputType type) {
    static std::map<InputType, std::weak_ptr<Win32EditBox>> windows;
    if (std::shared_ptr existing = windows[type].lock())
        return existing;
    const auto created = std::make_shared<Win32EditBox>(type);
    if (!created->Create(parent))
        return nullptr;
    windows[type] = created;
    return created;
}

bool Win32EditBox::Create(HWND parent) {
    constexpr int kFirstSize = 72;
    if (!parent) {
        LogFailure();
        return false;
    }

    SHInitExtraControls();
    const DWORD style = WS_CHILD | ES_AUTOHSCROLL | (m_type == InputType::Digits ? ES_NUMBER : 0);
    m_window = CreateWindowExW(WS_EX_LEFT, u"EDIT", u"", style, 0, 0, kFirstSize, kFirstSize, parent);
    if (!m_window) {
        LogFailure(GetLastError());
        return false;
    }
    SetWindowLongW(m_window, GWL_USERDATA, reinterpret_cast<std::intptr_t>(this));
    m_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongW(m_window, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&SubclassProc)));
    return true;
}

void Win32EditBox::Destroy() {
    // As a rule it has gone with its parent.
    if (!m_window || !IsWindow(m_window))
        return;
    SetWindowLongW(m_window, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(m_editProc));
    if (!DestroyWindow(m_window))
        LogFailure(GetLastError());
}

void Win32EditBox::Show(bool visible) {
    m_pendingKey.reset();
    if (!visible && GetFocus() == m_window)
        ::SetFocus(GetParent(m_window));
    ShowWindow(m_window, visible ? SW_SHOW : SW_HIDE);
}

void Win32EditBox::Move(const RECT& place) {
    if (!MoveWindow(m_window, place))
        LogFailure(GetLastError());
}

void Win32EditBox::SetFont(SharedFont font) {
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), 0);
    m_font = std::move(font);
}

void Win32EditBox::SetText(std::u16string_view text) {
    if (!SetWindowTextW(m_window, text))
        LogFailure(text);
}

std::u16string Win32EditBox::GetText() const {
    return std::u16string(CutText(GetWindowTextW(m_window), kMaxText));
}

LRESULT Win32EditBox::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Win32EditBox*>(GetWindowLongW(window, GWL_USERDATA));
    if (!self) {
        LogFailure();
        return -1;
    }
    const bool taken = (message == WM_KEYDOWN && self->OnKeyDown(UINT(wParam))) ||
                       (message == WM_KEYUP && self->OnKeyUp(UINT(wParam))) ||
                       (message == WM_CHAR && self->OnChar(WCHAR(wParam), lParam));
    return taken ? 0 : self->m_editProc(window, message, wParam, lParam);
}

bool Win32EditBox::OnKeyDown(UINT key) {
    const bool alwaysNavigates = key == VK_UP || key == VK_DOWN || key == VK_RETURN;
    if (alwaysNavigates || (key == VK_LEFT && IsCaretAt(0)) ||
        (key == VK_RIGHT && IsCaretAt(GetWindowTextW(m_window).size())))
        m_pendingKey = key;
    return alwaysNavigates;
}

bool Win32EditBox::OnKeyUp(UINT key) {
    const bool navigates = m_pendingKey == key;
    m_pendingKey.reset();
    if (navigates && m_owner && m_owner->m_listener)
        m_owner->m_listener->OnEditBoxNavi(*m_owner, key);
    return navigates;
}

bool Win32EditBox::OnChar(WCHAR character, LPARAM keyData) {
    if (m_type == InputType::PhoneNumber && !IsPhoneCharacter(character))
        return true;
    if (!m_owner || !m_owner->m_filtersInput || !m_owner->m_listener)
        return false;

    m_editProc(m_window, WM_CHAR, character, keyData);
    int caret = HIWORD(SendMessageW(m_window, EM_GETSEL, 0, 0));
    SetText(m_owner->m_listener->FilterInput(*m_owner, GetText(), caret));
    Select(caret, caret);
    return true;
}

void Win32EditBox::Select(int start, int end) {
    SendMessageW(m_window, EM_SETSEL, start, end);
}

/// With nothing selected.
bool Win32EditBox::IsCaretAt(std::size_t position) const {
    const LRESULT selection = SendMessageW(m_window, EM_GETSEL, 0, 0);
    return LOWORD(selection) == position && HIWORD(selection) == position;
}
