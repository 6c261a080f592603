#pragma once

#include <memory>
#include <optional>

#include "ui/controls/IEditBoxListener.h"
#include "ui/controls/SkinnedControl.h"

class Win32EditBox;

/// A text field. It draws its text itself until it is activated; then one of the system's edit windows lies over it.
class CBmpEditBox : public SkinnedControl<EditBoxSkin> {
public:
    static constexpr std::u16string_view kClassName = u"CBmpEditBox";

    ~CBmpEditBox() override;

    /// False for an unknown input type, or when there is no edit window to be had.
    bool Create(HWND window, std::u16string_view name, Skin skin) override;

    static CBmpEditBox* GetActive();

    /// Leaves the active box, and enters this one unless it is null. A hidden box changes nothing.
    static void Activate(CBmpEditBox* box);

    /// What is being typed counts only once the box is left.
    const std::u16string& GetText() const { return m_text; }

    /// The caller repaints, unless the box grows with its text.
    void SetText(std::u16string_view text);

    void SetListener(IEditBoxListener* listener) { m_listener = listener; }

    /// Whether the listener's FilterInput sees every character.
    void SetFiltersInput(bool on) { m_filtersInput = on; }

    /// A multi-line box wraps its text and, unless auto-grow is turned off, takes that text's height.
    void SetMultiLine(bool on) { m_multiLine = on; }
    void SetAutoGrow(bool on) { m_autoGrow = on; }

    /// When that edit window lies over this box, sets its text colours and answers its background; else null.
    HBRUSH GetCtlColorBrush(HDC dc, HWND editWindow);

    std::u16string_view GetClassName() const override { return kClassName; }
    void SetX(int x) override;
    void SetY(int y) override;
    void SetWidth(int width) override;
    void SetHeight(int height) override;
    void Draw(HDC dc, const RECT& paintRect) override;
    void Paint(HDC dc) override;
    void ReleaseResources(Release release) override;
    bool OnLButtonDown(POINT pen) override;
    bool OnLButtonUp(POINT pen) override;

private:
    friend class Win32EditBox;

    bool IsActive() const { return GetActive() == this; }
    void Enter();
    void Leave(const CBmpEditBox* next);
    void PlaceEditWindow();
    void GrowToText();
    void GiveUpEditWindow();

    std::u16string m_text;
    IEditBoxListener* m_listener = nullptr;
    bool m_filtersInput = false;
    bool m_multiLine = false;
    bool m_autoGrow = true;
    UniqueBrush m_background;
    std::shared_ptr<Win32EditBox> m_editWindow;
    std::optional<POINT> m_press;
};
