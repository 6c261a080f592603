#pragma once

#include <vector>

#include "platform/shell/Dialogs.h"
#include "platform/shell/ModalWindow.h"

/// A card in the middle of the work area, with a caption above the controls that its procedure makes.
class Dialog : public ModalWindow {
public:
    static constexpr int kCaptionHeight = 42;
    static constexpr int kPadding = 12;
    static constexpr int kScreenMargin = 2;

    /// The icon is one of the MB_ICON styles, or 0.
    Dialog(DialogProc procedure, UINT icon);

    int Show(SIZE content, HWND owner);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Deliver(const MSG& message) override;
    void Paint(HDC dc, const RECT& client) override;
    void OnKeyDown(UINT key) override;
    void OnKeyStroke(UINT key) override;

    /// In reading order.
    std::vector<HWND> Controls() const;
    RECT PlaceOf(HWND control) const;
    void Arrange(SIZE content);

    bool IsDialogKey(const MSG& message) const;
    HWND DefaultButton() const;
    HWND FirstFocus() const;
    void Focus(HWND control);
    void NoteFocus();
    bool Choose(int id);

    DialogProc m_procedure;
    UINT m_icon;
    HWND m_focus{};
    int m_textLeft = kPadding;
};
