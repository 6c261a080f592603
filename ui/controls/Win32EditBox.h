#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/windows/Windows.h"
#include "ui/controls/ControlSkins.h"

class CBmpEditBox;

/// A system edit window. All edit boxes of one input type share one, which lasts as long as any of them holds it.
class Win32EditBox {
public:
    /// Null when the window cannot be made.
    static std::shared_ptr<Win32EditBox> Share(HWND parent, InputType type);

    explicit Win32EditBox(InputType type) : m_type(type) {}
    Win32EditBox(const Win32EditBox&) = delete;
    ~Win32EditBox() { Destroy(); }

    HWND GetHandle() const { return m_window; }

    /// The box whose listener hears of the keys; null while the window lies over none.
    void SetOwner(CBmpEditBox* owner) { m_owner = owner; }

    void Show(bool visible);
    void SetFocus() { ::SetFocus(m_window); }
    void Move(const RECT& place);
    void SetFont(SharedFont font);
    void SetText(std::u16string_view text);

    /// At most 511 characters.
    std::u16string GetText() const;
    void SelectAll() { Select(0, -1); }

private:
    static LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    bool Create(HWND parent);
    void Destroy();

    // Each answers whether the edit control is to go without the message.
    bool OnKeyDown(UINT key);
    bool OnKeyUp(UINT key);
    bool OnChar(WCHAR character, LPARAM keyData);

    void Select(int start, int end);
    bool IsCaretAt(std::size_t position) const;

    InputType m_type;
    HWND m_window{};
    WNDPROC m_editProc = nullptr;
    SharedFont m_font;
    CBmpEditBox* m_owner = nullptr;
    std::optional<UINT> m_pendingKey;  ///< a navigation key that is down
};
